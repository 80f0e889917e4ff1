#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

class AcDbRegion;

/// A custom concrete section: a finished region, kept under "CUSTOM_CONCRETE_REG" already in the member's position
/// and orientation. Section type 323 (set by the factory).
class VANTREL_API CustomSectionData : public SteelComponentData {
public:
    CustomSectionData() = default;
    /// The base copy and the jig start point.
    CustomSectionData(const CustomSectionData& other) = default;
    CustomSectionData& operator=(const CustomSectionData& other) = default;
    ~CustomSectionData() override = default;

    /// The stored region, lent: the store keeps it. Null without one or when the field holds another type.
    AcDbRegion* getRegionSection() const;
    /// The store adopts the region; null is ignored.
    void setRegionSection(AcDbRegion* region);
    /// Always empty: the section has no outline of points.
    AcGePoint3dArray getArrayPoint() const { return {}; }
    /// Where the member started while it was being placed; not filed and not cloned.
    void set_start_when_jig(const AcGePoint3d& point) { startWhenJig = point; }
    AcGePoint3d get_start_when_jig() const { return startWhenJig; }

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
    /// Appends the stored region itself, not a copy: the caller must neither delete nor move it. False without one.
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

private:
    AcGePoint3d startWhenJig;
};
