#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// An L profile: a vertical leg "DEPTH" long on the left, a horizontal leg "WIDTH" long along the bottom, both
/// "TF" thick. Section type 132.
class VANTREL_API CAngleSection : public SteelComponentData {
public:
    CAngleSection() = default;
    CAngleSection(const CAngleSection& other) = default;
    CAngleSection& operator=(const CAngleSection& other) = default;
    ~CAngleSection() override = default;

    double getLeg1() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setLeg1(const double& length) { SetDoubleValueAtField(profilekey::kDepth, length); }
    double getLeg2() const { return GetDoubleValueAtField(profilekey::kWidth); }
    void setLeg2(const double& length) { SetDoubleValueAtField(profilekey::kWidth, length); }
    double getFlgThickness() const { return GetDoubleValueAtField(profilekey::kFlangeThickness); }
    void setFlgThickness2(const double& thickness) { SetDoubleValueAtField(profilekey::kFlangeThickness, thickness); }
    /// The draw base point's distance from the back of the vertical leg; "WIDTH"/2 when "XBAR" is exactly 0.
    double GetX() const;
    void SetX(double xbar) { SetDoubleValueAtField(profilekey::kXbar, xbar); }
    /// The stored "YBAR ", without a fallback.
    double GetY() const { return GetDoubleValueAtField(profilekey::kYbar); }
    void SetY(double ybar) { SetDoubleValueAtField(profilekey::kYbar, ybar); }
    /// The six corners, clockwise from the heel.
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
