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

/// A cone whose outside diameter runs from "DIAS" at the path's start to "DIAE" at its far end, "THK_CONE" thick
/// (solid when that is 0). Section type 301.
class VANTREL_API CTaperedCircularSection : public SteelComponentData {
public:
    CTaperedCircularSection() = default;
    CTaperedCircularSection(const CTaperedCircularSection& other) = default;
    CTaperedCircularSection& operator=(const CTaperedCircularSection& other) = default;
    ~CTaperedCircularSection() override = default;

    double getStartDiameter() const { return GetDoubleValueAtField(profilekey::kStartDiameter); }
    void setStartDiameter(const double& value) { SetDoubleValueAtField(profilekey::kStartDiameter, value); }
    double getEndDiameter() const { return GetDoubleValueAtField(profilekey::kEndDiameter); }
    void setEndDiameter(const double& value) { SetDoubleValueAtField(profilekey::kEndDiameter, value); }
    double getConePlateThick() const { return GetDoubleValueAtField(profilekey::kConeThickness); }
    void setConePlateThick(const double& value) { SetDoubleValueAtField(profilekey::kConeThickness, value); }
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
    int getNumberCollectionMesh() override { return 2; }
    /// Replaces `points` by the polygon of station 0 or 1 (other indexes leave them); 1 when not empty.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The centre of station 0.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 523; }

    /// The centre of a station; the origin for a station that cannot be placed.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(int station) const;
    /// pt + the pick-location offset of a circle `size` across in the frame x, y.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double size, AcGeVector3d axis,
                                                           AcGeVector3d x, AcGeVector3d y) const;
    /// The insertion point whose station centre is `base`; the origin where the station cannot be placed.
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station);
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size, AcGeVector3d axis,
                                                         AcGeVector3d x, AcGeVector3d y) const;

protected:
    /// The sixteen-point polygons of the outside circle at the start and the far end; empty without a station.
    AcGePoint3dArray GetArrayPointStart() const;
    AcGePoint3dArray GetArrayPointEnd() const;
    /// The outside and inside circle regions of station 0 or 1; empty when none is made.
    profile::OwnedRegions CreateRegionOutAtSection(int station);
    profile::OwnedRegions CreateRegionInAtSection(int station);

private:
    /// The centre of station 0, shared by the const station operations.
    AcGePoint3d startCentre() const;
};
