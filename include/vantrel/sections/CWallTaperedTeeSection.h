#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CWallSection.h"

/// A tee wall whose stem sides slope by "LEFTANGLE" and "RIGHTANGLE" degrees from the vertical. Section type 306; its
/// data version 306 is the one stored drawings hold.
class VANTREL_API CWallTaperedTeeSection : public CWallSection {
public:
    CWallTaperedTeeSection() = default;
    CWallTaperedTeeSection(const CWallTaperedTeeSection& other) = default;
    CWallTaperedTeeSection& operator=(const CWallTaperedTeeSection& other) = default;
    ~CWallTaperedTeeSection() override = default;

    double getWallLeftAngle() const { return GetDoubleValueAtField(wallkey::kLeftAngle); }
    void setWallLeftAngle(const double& value) { SetDoubleValueAtField(wallkey::kLeftAngle, value); }
    double getWallRightAngle() const { return GetDoubleValueAtField(wallkey::kRightAngle); }
    void setWallRightAngle(const double& value) { SetDoubleValueAtField(wallkey::kRightAngle, value); }
    /// Walls take no part in coping.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    int get_version_comp() const override { return GetIntegerValueAtField(wallkey::kDataVersion); }
    int get_current_version_comp() const override { return 306; }
    int getProgramCode() override { return 529; }

private:
    AcGePoint3dArray GetArrayPointAtSection(int station) override;
};
