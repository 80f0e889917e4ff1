#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

class AcDbRegion;

/// A user-defined profile: a region drawn in its own plane about the origin, kept under "USER_SHAPE_REG". Its own
/// frame is X = -perp(n), Y = X x n, Z = n for the region's normal n, mapped axis for axis onto the member's
/// direction, vertical and normal at the insertion point. Section type 144 (set by the factory).
class VANTREL_API CUserShapeSection : public SteelComponentData {
public:
    CUserShapeSection() = default;
    CUserShapeSection(const CUserShapeSection& other) = default;
    CUserShapeSection& operator=(const CUserShapeSection& other) = default;
    ~CUserShapeSection() override = default;

    /// The stored region, lent: the store keeps it. Null without one or when the field holds another type.
    AcDbRegion* getRegionSection() const;
    /// The store adopts the region; null is ignored.
    void setRegionSection(AcDbRegion* region);
    /// Always empty: the section has no outline of points.
    AcGePoint3dArray getArrayPoint() const { return {}; }

    double getDepthSteel() const override;
    double getYbarSteel() const override;
    double getXbarSteel() const override;
    double getWidthSteel() const override;
    /// Does nothing: the shape offers no coping planes.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// False, setting nothing.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    /// Stores the location; the centre-line row is 2 for 0 to 2, 1 for 3 to 5, 0 for 6 to 8 and 1 otherwise.
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    /// Empty.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends a copy of the stored region placed in the member frame; the caller owns it. False without a region.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 adds no point and answers 1; any other index -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override { return basePoint; }
    int getProgramCode() override { return 1000; }

protected:
    /// Does nothing.
    void CalculateSurface() {}
};
