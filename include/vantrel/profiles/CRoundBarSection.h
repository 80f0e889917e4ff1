#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A solid round bar of diameter "DEPTH", drawn about its centre. Section type 135.
class VANTREL_API CRoundBarSection : public SteelComponentData {
public:
    CRoundBarSection() = default;
    CRoundBarSection(const CRoundBarSection& other) = default;
    CRoundBarSection& operator=(const CRoundBarSection& other) = delete;
    ~CRoundBarSection() override = default;

    double getDiameter() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDiameter(const double& value) { SetDoubleValueAtField(profilekey::kDepth, value); }
    /// The stored unit weight; nothing computes it.
    double getWeight() const { return GetDoubleValueAtField(profilekey::kUnitWeight); }
    /// The 16-point circle polygon; sets the centre-line row to the middle.
    AcGePoint3dArray getArrayPoint();

    double getDepthSteel() const override;
    double getYbarSteel() const override;
    double getXbarSteel() const override;
    double getWidthSteel() const override;
    /// Appends the web cut and the flange cut that the line crosses; sets `nearFirst`, never clears it.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// The face of real steel that the line meets first; false leaves `plane` and `hit` untouched.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    /// The section's extents left and right of the draw base point.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the cross-section region; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override;
    /// Appends loop `index` to `points` (keeping what they held) and answers 1; -1 for a loop the class lacks.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override;
};
