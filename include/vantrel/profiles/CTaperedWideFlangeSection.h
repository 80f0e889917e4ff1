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

/// An I whose depth runs from "DEPTHST" at the path's start to "DEPTHEND" at its far end, with unequal flanges
/// and a web centred on the section. Section type 300.
class VANTREL_API CTaperedWideFlangeSection : public SteelComponentData {
public:
    CTaperedWideFlangeSection() = default;
    CTaperedWideFlangeSection(const CTaperedWideFlangeSection& other) = default;
    CTaperedWideFlangeSection& operator=(const CTaperedWideFlangeSection& other) = default;
    ~CTaperedWideFlangeSection() override = default;

    double getStartDepth() const { return GetDoubleValueAtField(profilekey::kStartDepth); }
    void setStartDepth(const double& value) { SetDoubleValueAtField(profilekey::kStartDepth, value); }
    double getEndDepth() const { return GetDoubleValueAtField(profilekey::kEndDepth); }
    void setEndDepth(const double& value) { SetDoubleValueAtField(profilekey::kEndDepth, value); }
    double getTopFlgWidth() const { return GetDoubleValueAtField(profilekey::kTopFlangeWidth); }
    void setTopFlgWidth(const double& value) { SetDoubleValueAtField(profilekey::kTopFlangeWidth, value); }
    double getTopFlgThick() const { return GetDoubleValueAtField(profilekey::kTopFlangeThickness); }
    void setTopFlgThick(const double& value) { SetDoubleValueAtField(profilekey::kTopFlangeThickness, value); }
    double getBottomFlgWidth() const { return GetDoubleValueAtField(profilekey::kTaperBottomFlangeWidth); }
    void setBottomFlgWidth(const double& value) { SetDoubleValueAtField(profilekey::kTaperBottomFlangeWidth, value); }
    double getBottomFlgThick() const { return GetDoubleValueAtField(profilekey::kTaperBottomFlangeThickness); }
    void setBottomFlgThick(const double& value) {
        SetDoubleValueAtField(profilekey::kTaperBottomFlangeThickness, value);
    }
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
    int getNumberCollectionMesh() override { return 2; }
    /// Replaces `points` by the outline of station 0 or 1 (other indexes leave them); 1 when not empty.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The centre of station 0.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 522; }

    /// The centre of a station; the origin for a station that cannot be placed.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(int station) const;
    /// pt + the pick-location offset of a section "BF_TOP" wide and `size` deep in the frame x, y.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double size, AcGeVector3d axis,
                                                           AcGeVector3d x, AcGeVector3d y) const;
    /// The insertion point whose station centre is `base`; the origin where the station cannot be placed.
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station);
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size, AcGeVector3d axis,
                                                         AcGeVector3d x, AcGeVector3d y) const;

protected:
    /// The twelve corners of a station's I; empty when the station does not exist.
    AcGePoint3dArray GetArrayPointAtSection(int station) const;
    /// The regions of that outline; empty when none is made.
    profile::OwnedRegions CreateRegionAtSection(int station);

private:
    /// The centre of station 0, shared by the const station operations.
    AcGePoint3d startCentre() const;
};
