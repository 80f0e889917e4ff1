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

/// A round tube with a cone at each end: "DIA_START" to "DIA_MIDDLE" over "CONE_LENGTH_START", "DIA_MIDDLE" along
/// the middle, to "DIA_END" over the last "CONE_LENGTH_END"; "THK" thick (solid when that is 0). Section type 303.
class VANTREL_API CHaunchCircularSection : public SteelComponentData {
public:
    CHaunchCircularSection() = default;
    CHaunchCircularSection(const CHaunchCircularSection& other) = default;
    CHaunchCircularSection& operator=(const CHaunchCircularSection& other) = default;
    ~CHaunchCircularSection() override = default;

    double getHaunchStartDiameter() const { return GetDoubleValueAtField(profilekey::kHaunchStartDiameter); }
    void setHaunchStartDiameter(const double& value) { SetDoubleValueAtField(profilekey::kHaunchStartDiameter, value); }
    double getHaunchTubeDiameter() const { return GetDoubleValueAtField(profilekey::kHaunchMiddleDiameter); }
    void setHaunchTubeDiameter(const double& value) { SetDoubleValueAtField(profilekey::kHaunchMiddleDiameter, value); }
    double getHaunchEndDiameter() const { return GetDoubleValueAtField(profilekey::kHaunchEndDiameter); }
    void setHaunchEndDiameter(const double& value) { SetDoubleValueAtField(profilekey::kHaunchEndDiameter, value); }
    double getHaunchStartLength() const { return GetDoubleValueAtField(profilekey::kConeStartLength); }
    void setHaunchStartLength(const double& value) { SetDoubleValueAtField(profilekey::kConeStartLength, value); }
    double getHaunchEndLength() const { return GetDoubleValueAtField(profilekey::kConeEndLength); }
    void setHaunchEndLength(const double& value) { SetDoubleValueAtField(profilekey::kConeEndLength, value); }
    double getHaunchConePlateThick() const { return GetDoubleValueAtField(profilekey::kHaunchThickness); }
    void setHaunchConePlateThick(const double& value) { SetDoubleValueAtField(profilekey::kHaunchThickness, value); }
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
    int getNumberCollectionMesh() override { return 4; }
    /// Replaces `points` by the polygon of station 0 to 3 (empty for others); 1 when not empty, else -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The centre of station 0.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 525; }

    /// The centre of a station; the origin for a station that cannot be placed.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(int station) const;
    /// pt + the pick-location offset of a circle "DIA_START" across in the frame x, y.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, AcGeVector3d axis, AcGeVector3d x,
                                                           AcGeVector3d y) const;
    /// The insertion point whose station centre is `base`; the origin where the station cannot be placed.
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station);
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size, AcGeVector3d axis,
                                                         AcGeVector3d x, AcGeVector3d y) const;

protected:
    /// The sixteen-point outside polygon of a station; empty when the station does not exist.
    AcGePoint3dArray GetArrayPointAtSection(int station) const;
    profile::OwnedRegions CreateRegionOutAtSection(int station);
    profile::OwnedRegions CreateRegionInAtSection(int station);

private:
    /// The centre of station 0, shared by the const station operations.
    AcGePoint3d startCentre() const;
};
