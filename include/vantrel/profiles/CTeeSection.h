#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A tee: the flange on top, the stem pointing down, centred on the draw base point's vertical line. Section
/// type 133.
class VANTREL_API CTeeSection : public SteelComponentData {
public:
    CTeeSection() = default;
    CTeeSection(const CTeeSection& other) = default;
    CTeeSection& operator=(const CTeeSection& other) = default;
    ~CTeeSection() override = default;

    double getDepth() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDepth(const double& depth) { SetDoubleValueAtField(profilekey::kDepth, depth); }
    double getFlgWidth() const { return GetDoubleValueAtField(profilekey::kWidth); }
    void setFlgWidth(const double& width) { SetDoubleValueAtField(profilekey::kWidth, width); }
    double getFlgThickness() const { return GetDoubleValueAtField(profilekey::kFlangeThickness); }
    void setFlgThickness(const double& thickness) { SetDoubleValueAtField(profilekey::kFlangeThickness, thickness); }
    double getWebThickness() const { return GetDoubleValueAtField(profilekey::kWebThickness); }
    void setWebThickness(const double& thickness) { SetDoubleValueAtField(profilekey::kWebThickness, thickness); }
    /// The stored "YBAR " (the draw base point's distance below the top of the flange), without a fallback.
    double GetYBar() const { return GetDoubleValueAtField(profilekey::kYbar); }
    void SetYBar(const double& ybar) { SetDoubleValueAtField(profilekey::kYbar, ybar); }
    /// The stored unit weight; nothing computes it.
    double getWeight() const { return GetDoubleValueAtField(profilekey::kUnitWeight); }
    /// The eight corners, clockwise from the top left corner of the flange.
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
