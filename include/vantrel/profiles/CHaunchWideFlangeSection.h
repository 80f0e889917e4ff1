#pragma once

#include <memory>
#include <vector>

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"
#include "vantrel/profiles/StationKeys.h"

namespace profile {
using OwnedRegions = std::vector<std::unique_ptr<AcDbRegion>>;
}  // namespace profile

/// An I with unequal flanges and haunches: depth "DS" over "LS" from the start, a transition over "GRADST" to the
/// middle depth "DH", a transition over "GRADED" to "DE", kept over the last "LE". The top flange runs parallel to
/// the path; the depth changes show at the bottom. Section type 302.
class VANTREL_API CHaunchWideFlangeSection : public SteelComponentData {
public:
    CHaunchWideFlangeSection() = default;
    CHaunchWideFlangeSection(const CHaunchWideFlangeSection& other) = default;
    CHaunchWideFlangeSection& operator=(const CHaunchWideFlangeSection& other) = default;
    ~CHaunchWideFlangeSection() override = default;

    double getStartDepth() const { return GetDoubleValueAtField(profilekey::kHaunchStartDepth); }
    void setStartDepth(const double& value) { SetDoubleValueAtField(profilekey::kHaunchStartDepth, value); }
    double getEndDepth() const { return GetDoubleValueAtField(profilekey::kHaunchEndDepth); }
    void setEndDepth(const double& value) { SetDoubleValueAtField(profilekey::kHaunchEndDepth, value); }
    double getHaunchDepth() const { return GetDoubleValueAtField(profilekey::kHaunchDepth); }
    void setHaunchDepth(const double& value) { SetDoubleValueAtField(profilekey::kHaunchDepth, value); }
    double getHaunchStartLength() const { return GetDoubleValueAtField(profilekey::kHaunchStartLength); }
    void setHaunchStartLength(const double& value) { SetDoubleValueAtField(profilekey::kHaunchStartLength, value); }
    double getHaunchEndLength() const { return GetDoubleValueAtField(profilekey::kHaunchEndLength); }
    void setHaunchEndLength(const double& value) { SetDoubleValueAtField(profilekey::kHaunchEndLength, value); }
    double getHaunchStartTran() const { return GetDoubleValueAtField(profilekey::kHaunchStartTransition); }
    void setHaunchStartTran(const double& value) { SetDoubleValueAtField(profilekey::kHaunchStartTransition, value); }
    double getHaunchEndTran() const { return GetDoubleValueAtField(profilekey::kHaunchEndTransition); }
    void setHaunchEndTran(const double& value) { SetDoubleValueAtField(profilekey::kHaunchEndTransition, value); }
    double getTopFlgWidth() const { return GetDoubleValueAtField(profilekey::kTopFlangeWidth); }
    void setTopFlgWidth(const double& value) { SetDoubleValueAtField(profilekey::kTopFlangeWidth, value); }
    double getTopFlgThick() const { return GetDoubleValueAtField(profilekey::kTopFlangeThickness); }
    void setTopFlgThick(const double& value) { SetDoubleValueAtField(profilekey::kTopFlangeThickness, value); }
    double getBottomFlgWidth() const { return GetDoubleValueAtField(profilekey::kBottomFlangeWidth); }
    void setBottomFlgWidth(const double& value) { SetDoubleValueAtField(profilekey::kBottomFlangeWidth, value); }
    double getBottomFlgThick() const { return GetDoubleValueAtField(profilekey::kBottomFlangeThickness); }
    void setBottomFlgThick(const double& value) { SetDoubleValueAtField(profilekey::kBottomFlangeThickness, value); }
    double getWebThick() const { return GetDoubleValueAtField(profilekey::kWebThickness); }
    void setWebThick(const double& value) { SetDoubleValueAtField(profilekey::kWebThickness, value); }
    double getWeight() const { return GetDoubleValueAtField(profilekey::kUnitWeight); }

    double getDepthSteel() const override;
    double getYbarSteel() const override;
    double getXbarSteel() const override;
    double getWidthSteel() const override;
    /// Appends no plane: the joining rules find no faces on this member.
    void GetPlaneCutWhenCoping(const AcGePoint3d&, const AcGePoint3d&, bool&, AcArray<AcGePlane>&) override {}
    /// Answers false and leaves the plane and the point alone.
    bool GetPlaneIntersectWithLine(const AcGePoint3d&, const AcGePoint3d&, AcGePlane&, AcGePoint3d&) override {
        return false;
    }
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the station regions for the loft; the caller owns them. True when the list is not empty after.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 6; }
    /// Replaces `points` by the outline of station 0 to 5 (other indexes leave them); 1 when not empty.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The centre of station 0.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 524; }

    /// The centre of a station; the origin for a station that cannot be placed.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(int station) const;
    /// pt + the pick-location offset of a section "BF_TOP" by "DS", raised by ("DS" - depth)/2 along y so that
    /// the top keeps its place.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double depth, AcGeVector3d axis,
                                                           AcGeVector3d x, AcGeVector3d y) const;
    /// The insertion point whose station centre is `base`; the origin where the station cannot be placed.
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station);
    /// base - the pick-location offset of a section "BF_TOP" by `depth`: the inverse of the forward form only
    /// where the depth is "DS".
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double depth, AcGeVector3d axis,
                                                         AcGeVector3d x, AcGeVector3d y) const;

protected:
    /// The twelve corners of a station's I; empty when the station does not exist.
    AcGePoint3dArray GetArrayPointAtSection(int station) const;
    profile::OwnedRegions CreateRegionAtSection(int station);

private:
    /// The centre of station 0, shared by the const station operations.
    AcGePoint3d startCentre() const;
};
