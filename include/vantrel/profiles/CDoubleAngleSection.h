#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/CAngleSection.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace profilekey {
inline const CString kGap(L"S");
}  // namespace profilekey

/// Two equal angles back to back: vertical legs "DEPTH" long facing each other across the gap "S", horizontal
/// legs "WIDTH" long pointing outwards along the bottom, all "TF" thick. Section type 139.
///
/// The embedded angles and the half-profile switch are kept for the application only: the outlines come from the
/// keys, and none of the three is filed or carried over by `clone`.
class VANTREL_API CDoubleAngleSection : public SteelComponentData {
public:
    CDoubleAngleSection() = default;
    CDoubleAngleSection(const CDoubleAngleSection& other) = default;
    CDoubleAngleSection& operator=(const CDoubleAngleSection& other) = delete;
    ~CDoubleAngleSection() override = default;

    double getDepth() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDepth(const double& depth) { SetDoubleValueAtField(profilekey::kDepth, depth); }
    double getFlgWidth() const { return GetDoubleValueAtField(profilekey::kWidth); }
    void getFlgWidth(const double& width) { SetDoubleValueAtField(profilekey::kWidth, width); }
    double getFlgThickness() const { return GetDoubleValueAtField(profilekey::kFlangeThickness); }
    void setFlgThickness(const double& thickness) { SetDoubleValueAtField(profilekey::kFlangeThickness, thickness); }
    double getGap() const { return GetDoubleValueAtField(profilekey::kGap); }
    void setGap(const double& gap) { SetDoubleValueAtField(profilekey::kGap, gap); }
    /// The stored "YBAR ", without a fallback.
    double GetYParam() const { return GetDoubleValueAtField(profilekey::kYbar); }
    void SetYParam(double ybar) { SetDoubleValueAtField(profilekey::kYbar, ybar); }

    CAngleSection getSectionLeft() const { return left_; }
    void setSectionLeft(const CAngleSection& angle) { left_ = angle; }
    CAngleSection getSectionRight() const { return right_; }
    void getSectionRight(const CAngleSection& angle) { right_ = angle; }
    /// With the switch set only the left angle's region is handed out; the loops stay whole.
    bool set_is_half_profile(const bool& half) { return half_ = half; }

    double getDepthSteel() const override;
    double getYbarSteel() const override;
    double getXbarSteel() const override;
    double getWidthSteel() const override;
    /// Appends the web cut and the flange cut that the line crosses, about the middle of the gap.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// Whatever the value, the centre line runs through the middle row.
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the left angle's region, then the right one's; the caller owns them.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 2; }
    /// Appends loop 0 (left) or 1 (right); 1 when `points` then holds any, else -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 510; }

protected:
    /// Six corners each, open: the left angle clockwise from its heel, the right one its mirror image.
    AcGePoint3dArray GetArrayPointLeft();
    AcGePoint3dArray GetArrayPointRight();

private:
    CAngleSection left_;
    CAngleSection right_;
    bool half_ = false;
};

/// A double channel that has no geometry yet: its five sizes are plain members, and it cannot be made.
class VANTREL_API CDoubleChannelSection : public SteelComponentData {
public:
    CDoubleChannelSection() = default;
    CDoubleChannelSection(const CDoubleChannelSection& other) = default;
    CDoubleChannelSection& operator=(const CDoubleChannelSection& other) = default;
    ~CDoubleChannelSection() override = default;

    double getDepth() { return depth_; }
    void setDepth(const double& value) { depth_ = value; }
    double getFlgWidth() { return flangeWidth_; }
    void getFlgWidth(const double& value) { flangeWidth_ = value; }
    double getFlgThickness() { return flangeThickness_; }
    void setFlgThickness(const double& value) { flangeThickness_ = value; }
    double getWebThickness() { return webThickness_; }
    void setWebThickness(const double& value) { webThickness_ = value; }
    double getGap() { return gap_; }
    void setGap(const double& value) { gap_ = value; }
    double getWeight() { return 0; }

    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Hands out nothing.
    bool createRegions(AcArray<void*>*) override { return false; }
    int getNumberCollectionMesh() override { return 1; }
    /// Appends nothing.
    int getCollectionMeshAt(const int&, AcGePoint3dArray&) override { return 1; }

private:
    double depth_ = 0;
    double flangeWidth_ = 0;
    double flangeThickness_ = 0;
    double webThickness_ = 0;
    double gap_ = 0;
};
