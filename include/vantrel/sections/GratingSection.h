#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

class AcDbCurve;

/// A grating: the region of a boundary curve that the section owns. Section type 200 (set by the factory).
class VANTREL_API GratingSection : public SteelComponentData {
public:
    GratingSection() = default;
    /// The base copy, and a copy of the source's boundary of its own.
    GratingSection(const GratingSection& other);
    /// The base copy, and a copy of the source's boundary in place of the one held, which is deleted.
    GratingSection& operator=(const GratingSection& other);
    /// Deletes the boundary.
    ~GratingSection() override;

    /// The boundary, still the section's; null without one.
    AcDbCurve* GetGratingBoundary() const { return boundary; }
    /// The section adopts the curve as its boundary and deletes a different one it held; null is ignored.
    void SetGratingBoundary(AcDbCurve* curve);

    /// Appends the regions of the boundary; the caller owns them. False without a boundary.
    bool createRegions(AcArray<void*>* regions) override;
    /// Empty.
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    int getNumberCollectionMesh() override { return 1; }
    /// Answers 1 and adds no point, for any index.
    int getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& /*points*/) override { return 1; }
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The insertion point, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) override { return get_insertion_point(); }
    int getProgramCode() override { return 532; }

private:
    AcDbCurve* boundary = nullptr;
};
