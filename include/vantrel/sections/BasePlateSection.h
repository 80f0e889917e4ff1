#pragma once

#include <memory>
#include <vector>

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/PlateKeys.h"

class AcDbRegion;

/// A rectangular plate across a member's end or foot, section type 170: "WIDTH" along the section's direction,
/// "DEPTH" along its vertical, "TDES" thick, pierced by a rows-by-columns pattern of round or slotted holes while
/// "BASEPLATE_HAS_HOLE" or "BASEPLATE_HAS_ANCHOR_BOLT" is set. Its outline lies where its corners are; rotations are
/// radians. The end and cap plates derive from it.
class VANTREL_API BasePlateSection : public SteelComponentData {
public:
    BasePlateSection() = default;
    BasePlateSection(const BasePlateSection& other) = default;
    BasePlateSection& operator=(const BasePlateSection& other) = default;
    ~BasePlateSection() override = default;

    double getBasePlateLength() const { return GetDoubleValueAtField(platekey::kDepth); }
    void setBasePlateLength(const double& length) { SetDoubleValueAtField(platekey::kDepth, length); }
    double getBasePlateWidth() const { return GetDoubleValueAtField(platekey::kWidth); }
    void setBasePlateWidth(const double& width) { SetDoubleValueAtField(platekey::kWidth, width); }
    double getBasePlateThickness() const { return GetDoubleValueAtField(platekey::kThickness); }
    void setBasePlateThickness(const double& thickness) { SetDoubleValueAtField(platekey::kThickness, thickness); }
    double getOffsetXBasePlate() const { return GetDoubleValueAtField(platekey::kOffsetX); }
    void setOffsetXBasePlate(const double& offset) { SetDoubleValueAtField(platekey::kOffsetX, offset); }
    double getOffsetYBasePlate() const { return GetDoubleValueAtField(platekey::kOffsetY); }
    void setOffsetYBasePlate(const double& offset) { SetDoubleValueAtField(platekey::kOffsetY, offset); }
    double getBasePlateRotation() const { return GetDoubleValueAtField(platekey::kRotation); }
    void setBasePlateRotion(const double& angle) { SetDoubleValueAtField(platekey::kRotation, angle); }
    bool getBasePlateHasHole() const { return GetBoolValueAtField(platekey::kHasHole); }
    void setBasePlateHasHole(const bool& hasHole) { SetBoolValueAtField(platekey::kHasHole, hasHole); }
    bool getApplyAnchorBolt() const { return GetBoolValueAtField(platekey::kHasAnchorBolt); }
    void setApplyAnchorBolt(const bool& apply) { SetBoolValueAtField(platekey::kHasAnchorBolt, apply); }
    /// -1 when never set; a negative count lays no holes.
    int getNumberRowBasePlate() const { return GetIntegerValueAtField(platekey::kRows); }
    void setNumberRowBasePlate(const int& rows) { SetIntegerValueAtField(platekey::kRows, rows); }
    int getNumberColumnBasePlate() const { return GetIntegerValueAtField(platekey::kColumns); }
    void setNumberColumnBasePlate(const int& columns) { SetIntegerValueAtField(platekey::kColumns, columns); }
    double getBasePlateRowSpacing() const { return GetDoubleValueAtField(platekey::kRowSpacing); }
    void setBasePlateRowSpacing(const double& spacing) { SetDoubleValueAtField(platekey::kRowSpacing, spacing); }
    double getBasePlateColumnSpacing() const { return GetDoubleValueAtField(platekey::kColumnSpacing); }
    void setBasePlateColumnSpacing(const double& spacing) { SetDoubleValueAtField(platekey::kColumnSpacing, spacing); }
    double getDiameterHoleBasePlate() const { return GetDoubleValueAtField(platekey::kHoleDiameter); }
    void setDiameterHoleBasePlate(const double& diameter) { SetDoubleValueAtField(platekey::kHoleDiameter, diameter); }
    /// The distance between a slot's two end centres; exactly 0 gives round holes.
    double getBasePlateSlottedLength() const { return GetDoubleValueAtField(platekey::kSlotLength); }
    void setBasePlateSlottedLength(const double& length) { SetDoubleValueAtField(platekey::kSlotLength, length); }
    double getOffsetXHoles() const { return GetDoubleValueAtField(platekey::kHoleOffsetX); }
    void setOffsetXHoles(const double& offset) { SetDoubleValueAtField(platekey::kHoleOffsetX, offset); }
    double getOffsetYHoles() const { return GetDoubleValueAtField(platekey::kHoleOffsetY); }
    void setOffsetYHoles(const double& offset) { SetDoubleValueAtField(platekey::kHoleOffsetY, offset); }
    double getHolesRotation() const { return GetDoubleValueAtField(platekey::kHoleRotation); }
    void setHolesRotion(const double& angle) { SetDoubleValueAtField(platekey::kHoleRotation, angle); }
    /// The centre of the hole pattern, written whenever the holes are laid out.
    AcGePoint3d getPtCenterHoles() const { return GetPoint3dAtField(platekey::kHoleCentre); }
    void setPtCenterHoles(const AcGePoint3d& centre) { SetPoint3dAtField(platekey::kHoleCentre, centre); }
    /// The hole centres in hole order, written whenever the holes are laid out.
    AcGePoint3dArray getPtsHolesLocation() const { return GetPoint3dArrayAtField(platekey::kHoleCentres); }
    void setPtsHolesLocation(const AcGePoint3dArray& centres) {
        SetPoint3dArrayAtField(platekey::kHoleCentres, centres);
    }
    double getBasePlateWeight() const { return GetDoubleValueAtField(platekey::kBasePlateWeight); }
    void setBasePlateWeight(const double& weight) { SetDoubleValueAtField(platekey::kBasePlateWeight, weight); }
    /// "UNITWEIGHT", weight per unit area.
    double getWeight() const { return GetDoubleValueAtField(platekey::kUnitWeight); }

    /// The corners p1 = c + v D/2 + d W/2, then - v D, - d W, + v D, about the plate centre c.
    AcGePoint3dArray getArrayPoint();
    /// The normal of an end plate from the bolts of its connection; false, `direction` untouched, without one.
    bool GetDicForStraightBolt(AcGeVector3d& direction);

    double getDepthSteel() const override { return getBasePlateLength(); }
    double getWidthSteel() const override { return getBasePlateWidth(); }
    /// Empty.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(platekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the plate region with its holes cut; the caller owns it. Laying the holes out rewrites
    /// "BASEPLATE_HOLE_CENTER" and "BASEPLATE_HOLES_LOCATE".
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 appends the four corners and answers 1; any other index answers -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The insertion point.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// Always the origin.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 601; }
    /// Two neighbouring corners drag that edge: the size grows or shrinks by the drag's full length, the opposite
    /// edge and the holes stay where they are, and nothing is written unless the holes still fit the plate. Four
    /// corners move the plate, unless it cannot be built there: then nothing changes and the answer is
    /// eGeneralModelingFailure. Otherwise success, or the host's status when it refuses the stretch.
    Acad::ErrorStatus moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                          const AcGeVector3d& offset) override;

protected:
    /// The base and cap plates' edge stretch; `endPlate` takes the end plate's frame and edge rules.
    Acad::ErrorStatus stretchEdges(AcDbObject* entity, const AcArray<int>& indices, const AcGeVector3d& offset,
                                   bool endPlate);

private:
    /// Always empty.
    AcGePoint3dArray GetHoleCenterPoints();
    /// One region per hole that could be made, in hole order; the caller owns them.
    std::vector<std::unique_ptr<AcDbRegion>> getListRegionsOnBasePlate();
};
