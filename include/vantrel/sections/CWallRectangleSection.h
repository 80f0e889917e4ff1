#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CWallSection.h"

/// A wall of rectangular cross-section, "WIDTH" thick. Section type 304.
class VANTREL_API CWallRectangleSection : public CWallSection {
public:
    CWallRectangleSection() = default;
    CWallRectangleSection(const CWallRectangleSection& other) = default;
    CWallRectangleSection& operator=(const CWallRectangleSection& other) = default;
    ~CWallRectangleSection() override = default;

    double getWeightCustom() const { return GetDoubleValueAtField(wallkey::kCustomWeight); }
    void setWeightCustom(const double& value) { SetDoubleValueAtField(wallkey::kCustomWeight, value); }
    /// A level top keeps its height above the path: "W_TOP_ELV" moves with the depth.
    void setDepthSteel(double depth) override;
    /// A centred wall ("W_POS" 1 before the call) stores twice the width given; a location from 0 on becomes the
    /// pick location and "W_POS".
    void setSteelWidth(double width, int location) override;
    /// Walls take no part in coping.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    int get_version_comp() const override { return GetIntegerValueAtField(wallkey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    int getProgramCode() override { return 527; }

private:
    AcGePoint3dArray GetArrayPointAtSection(int station) override;
};
