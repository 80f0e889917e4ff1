#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A cold-formed channel with lips, one sheet "TF" thick: the web on the left, the flanges pointing along the
/// direction axis, each ending in a lip turned towards the other. Section type 140.
class VANTREL_API CChannelLipSection : public SteelComponentData {
public:
    CChannelLipSection() = default;
    CChannelLipSection(const CChannelLipSection& other) = default;
    CChannelLipSection& operator=(const CChannelLipSection& other) = default;
    ~CChannelLipSection() override = default;

    double getDepth() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDepth(const double& depth) { SetDoubleValueAtField(profilekey::kDepth, depth); }
    double getFlgWidth() const { return GetDoubleValueAtField(profilekey::kWidth); }
    /// Stores "WIDTH": stored callers know the setter by the getter's name.
    void getFlgWidth(const double& width) { SetDoubleValueAtField(profilekey::kWidth, width); }
    double getFlgThickness() const { return GetDoubleValueAtField(profilekey::kFlangeThickness); }
    void setFlgThickness(const double& thickness) { SetDoubleValueAtField(profilekey::kFlangeThickness, thickness); }
    double getLip() const { return GetDoubleValueAtField(profilekey::kLip1); }
    void setLip(const double& length) { SetDoubleValueAtField(profilekey::kLip1, length); }
    /// The draw base point's distance from the back of the web; "WIDTH"/2 when "XBAR" is exactly 0.
    double getXbar() const;
    void setXbar(double xbar) { SetDoubleValueAtField(profilekey::kXbar, xbar); }
    /// The twelve corners, clockwise from the foot of the back of the web.
    AcGePoint3dArray GetArrayPoint();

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
