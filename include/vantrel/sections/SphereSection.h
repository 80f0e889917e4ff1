#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The ball node of a handrail: a sphere of diameter "DEPTH" about the insertion point. Section type 160 (set by
/// the factory).
class VANTREL_API SphereSection : public SteelComponentData {
public:
    SphereSection() = default;
    SphereSection(const SphereSection& other) = default;
    SphereSection& operator=(const SphereSection& other) = default;
    ~SphereSection() override = default;

    double getDiameter() const { return GetDoubleValueAtField(shapekey::kDepth); }
    void setDiameter(const double& diameter) { SetDoubleValueAtField(shapekey::kDepth, diameter); }
    /// Always empty.
    AcGePoint3dArray getArrayPoint() const { return {}; }

    double getDepthSteel() const override { return getDiameter(); }
    double getYbarSteel() const override { return 0.0; }
    double getXbarSteel() const override { return 0.0; }
    double getWidthSteel() const override { return getDiameter(); }
    /// Does nothing.
    void GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                               AcArray<AcGePlane>& /*planes*/) override {}
    /// Empty.
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// The region of the level circle of the sphere's diameter about the insertion point; the caller owns it. The
    /// body does not use it: it is a sphere.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Answers 1 and adds no point, for any index.
    int getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& /*points*/) override { return 1; }
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override { return basePoint; }
    int getProgramCode() override { return 520; }
};
