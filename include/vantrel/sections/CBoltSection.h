#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/BoltKeys.h"

class AcDb3dSolid;
class AcDbRegion;

/// One bolt: a round shank from the insertion point along the member normal, straight or bent, with nuts, washers
/// and, for a machine bolt, a six-sided head. The bolt builds its own body from its keys; it keeps nothing between
/// builds but the path it hands to the data. While a body is built the host variable "NOMUTT" is 1, and 0 after.
class VANTREL_API CBoltSection : public SteelComponentData {
public:
    /// Centre-line row 1.
    CBoltSection();
    CBoltSection(const CBoltSection& other) = default;
    CBoltSection& operator=(const CBoltSection& other) = default;
    ~CBoltSection() override = default;

    double getBoltDiameter() const { return GetDoubleValueAtField(boltkey::kDiameter); }
    void setBoltDiameter(const double& value) { SetDoubleValueAtField(boltkey::kDiameter, value); }
    /// The straight shank from the insertion point.
    double getBoltLength() const { return GetDoubleValueAtField(boltkey::kLength); }
    void setBoltLength(const double& value) { SetDoubleValueAtField(boltkey::kLength, value); }
    /// From the bolt's end to its first nut.
    double getExtension() const { return GetDoubleValueAtField(boltkey::kExtension); }
    void setExtension(const double& value) { SetDoubleValueAtField(boltkey::kExtension, value); }
    /// A missing or negative count builds no nut.
    int getNutCount() const { return GetIntegerValueAtField(boltkey::kNutCount); }
    void setNutCount(const int& value) { SetIntegerValueAtField(boltkey::kNutCount, value); }
    /// Across corners.
    double getNutDiameter() const { return GetDoubleValueAtField(boltkey::kNutDiameter); }
    void setNutDiameter(const double& value) { SetDoubleValueAtField(boltkey::kNutDiameter, value); }
    double getNutThickness() const { return GetDoubleValueAtField(boltkey::kNutThickness); }
    void setNutThickness(const double& value) { SetDoubleValueAtField(boltkey::kNutThickness, value); }
    int getNutType() const { return GetIntegerValueAtField(boltkey::kNutType); }
    void setNutType(const int& value) { SetIntegerValueAtField(boltkey::kNutType, value); }
    int getWasherCount() const { return GetIntegerValueAtField(boltkey::kWasherCount); }
    void setWasherCount(const int& value) { SetIntegerValueAtField(boltkey::kWasherCount, value); }
    double getWasherDiameter() const { return GetDoubleValueAtField(boltkey::kWasherDiameter); }
    void setWasherDiameter(const double& value) { SetDoubleValueAtField(boltkey::kWasherDiameter, value); }
    double getWasherThickness() const { return GetDoubleValueAtField(boltkey::kWasherThickness); }
    void setWasherThickness(const double& value) { SetDoubleValueAtField(boltkey::kWasherThickness, value); }
    /// 0 or 1: which way a bend turns.
    int getBoltDirection() const { return GetIntegerValueAtField(boltkey::kDirection); }
    void setBoltDirection(const int& value) { SetIntegerValueAtField(boltkey::kDirection, value); }
    /// The centre of the bolt group.
    AcGePoint3d getPtCenterHoles() const { return GetPoint3dAtField(boltkey::kGroupCentre); }
    void setPtCenterHoles(const AcGePoint3d& value) { SetPoint3dAtField(boltkey::kGroupCentre, value); }
    /// Radians about world Z.
    double getAngleRotateBoltsGroup() const { return GetDoubleValueAtField(boltkey::kGroupRotation); }
    void setAngleRotateBoltsGroup(const double& value) { SetDoubleValueAtField(boltkey::kGroupRotation, value); }
    double getBoltThreadLength() const { return GetDoubleValueAtField(boltkey::kThreadLength); }
    void setBoltThreadLength(const double& value) { SetDoubleValueAtField(boltkey::kThreadLength, value); }
    double getBoltTolerance() const { return GetDoubleValueAtField(boltkey::kTolerance); }
    void setBoltTolerance(const double& value) { SetDoubleValueAtField(boltkey::kTolerance, value); }
    double getBoltWeight() const { return GetDoubleValueAtField(boltkey::kWeight); }
    void setBoltWeight(const double& value) { SetDoubleValueAtField(boltkey::kWeight, value); }
    double getLengthStraightBolt() const { return GetDoubleValueAtField(boltkey::kStraightLength); }
    void setLengthStraightBolt(const double& value) { SetDoubleValueAtField(boltkey::kStraightLength, value); }
    double getUnitWeight() const { return GetDoubleValueAtField(boltkey::kUnitWeight); }

    /// Builds the whole bolt into the solid: shank, nuts, the head of a machine bolt, washers. False when there is
    /// no solid, no path or no shank region, or when the shank's sweep fails; a nut, washer or head that cannot be
    /// built is left out.
    bool create3DSolid(AcDb3dSolid* solid) override;
    /// Builds the shank path by section type and hands it to the data (a U bolt keeps the path it has). Always
    /// false: callers test whether the data holds a path afterwards.
    bool createExtrudePathForBolt();
    /// The head of a machine bolt with "HEADTYPE" 0, on the side of the insertion point away from the shank; null
    /// otherwise. The caller owns it.
    AcDb3dSolid* createHeadForMachineBolt();
    /// The nuts in order; the caller owns them.
    AcArray<AcDb3dSolid*> createNutsForBolt();
    /// One nut face about the point, with the shank's hole; null when none is made. The caller owns it.
    AcDbRegion* createRegionNuts(const AcGePoint3d& centre);
    /// The washers in order; the caller owns them.
    AcArray<AcDb3dSolid*> createWashersForBolt();

    double getDepthSteel() const override { return getBoltDiameter(); }
    double getYbarSteel() const override { return getBoltDiameter() / 2; }
    double getXbarSteel() const override { return getBoltDiameter() / 2; }
    double getWidthSteel() const override { return getBoltDiameter(); }
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(boltkey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// The shank's cross-section about the insertion point, square to the normal; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Answers 1 and leaves the points as they are.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The insertion point.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The insertion point, whatever point is given.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;

protected:
    /// Empty: a bolt has no outline of points.
    AcGePoint3dArray getArrayPoint() { return {}; }
};
