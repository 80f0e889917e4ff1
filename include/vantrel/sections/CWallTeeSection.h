#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CWallSection.h"

/// A wall standing on a flange "WIDTH" wide and "TF" thick, with a straight stem. Section type 305.
class VANTREL_API CWallTeeSection : public CWallSection {
public:
    CWallTeeSection() = default;
    CWallTeeSection(const CWallTeeSection& other) = default;
    CWallTeeSection& operator=(const CWallTeeSection& other) = default;
    ~CWallTeeSection() override = default;

    /// Walls take no part in coping.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    int get_version_comp() const override { return GetIntegerValueAtField(wallkey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    int getProgramCode() override { return 528; }

private:
    AcGePoint3dArray GetArrayPointAtSection(int station) override;
};
