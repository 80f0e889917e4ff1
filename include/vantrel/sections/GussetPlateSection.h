#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/sections/PlateKeys.h"
#include "vantrel/sections/PlateSection.h"

/// Where the edge stretch puts a gusset's origin point. Stored in drawings.
enum GussetChamferType : int {
    kGussetOriginAtCorner = 1,
    kGussetOriginAtEdgeMiddle = 2,
    kGussetOriginAtInsertion = 3,
};

/// A gusset plate, section type 171: a rectangle "Gusset_Plate_l1" long along the section's direction and
/// "Gusset_Plate_w1" wide along its vertical, centred on the insertion point, with right-triangle chamfers cut at
/// the corners away from its origin point. Its inherited point list and create type are scratch of the outline.
class VANTREL_API GussetPlateSection : public PlateSection {
public:
    GussetPlateSection() = default;
    GussetPlateSection(const GussetPlateSection& other) = default;
    GussetPlateSection& operator=(const GussetPlateSection& other) = default;
    ~GussetPlateSection() override = default;

    double getL1() const { return GetDoubleValueAtField(platekey::kGussetLength); }
    void setL1(const double& length) { SetDoubleValueAtField(platekey::kGussetLength, length); }
    double getW1() const { return GetDoubleValueAtField(platekey::kGussetWidth); }
    void setW1(const double& width) { SetDoubleValueAtField(platekey::kGussetWidth, width); }
    double getL2() const { return GetDoubleValueAtField(platekey::kGussetLength2); }
    void setL2(const double& length) { SetDoubleValueAtField(platekey::kGussetLength2, length); }
    double getW2() const { return GetDoubleValueAtField(platekey::kGussetWidth2); }
    void setW2(const double& width) { SetDoubleValueAtField(platekey::kGussetWidth2, width); }
    /// The chamfer leg along the length direction.
    double getDistanceChamfer1() const { return GetDoubleValueAtField(platekey::kGussetChamfer1); }
    void setDistanceChamfer1(double distance) { SetDoubleValueAtField(platekey::kGussetChamfer1, distance); }
    /// The chamfer leg along the width direction.
    double getDistanceChamfer2() const { return GetDoubleValueAtField(platekey::kGussetChamfer2); }
    void setDistanceChamfer2(double distance) { SetDoubleValueAtField(platekey::kGussetChamfer2, distance); }
    /// `GussetChamferType`; -1 when never set.
    int GetTypeChamferGusset() const { return GetIntegerValueAtField(platekey::kGussetChamferType); }
    void SetTypeChamferGusset(int type) { SetIntegerValueAtField(platekey::kGussetChamferType, type); }
    AcGePoint3d GetOriginPointGusset() const { return GetPoint3dAtField(platekey::kGussetOrigin); }
    void SetOriginPointGusset(const AcGePoint3d& point) { SetPoint3dAtField(platekey::kGussetOrigin, point); }
    double GetThickNess() const { return GetDoubleValueAtField(platekey::kThickness); }
    int GetPlateMode() const { return GetIntegerValueAtField(platekey::kGussetMode); }
    void SetPlateMode(const int& mode) { SetIntegerValueAtField(platekey::kGussetMode, mode); }
    int GetInsertionPositionsGusset() const { return GetIntegerValueAtField(platekey::kGussetInsertionPositions); }
    void SetInsertionPositionsGusset(int positions) {
        SetIntegerValueAtField(platekey::kGussetInsertionPositions, positions);
    }
    AcArray<AcDbObjectId> GetListIdBracingObject() const { return GetIdArrayAtField(platekey::kGussetBracing); }
    /// Appends the id, duplicates included.
    void SetListIdBracingObject(const AcDbObjectId& id);

    /// The corners p0 = centre - v w1/2 - d l1/2, then + d l1, + v w1, - d l1.
    AcGePoint3dArray GetPlateProfilePoints();
    /// Appends the chamfer triangle c, c + e1 first, c + e2 second as a region; false, with nothing changed, when
    /// either distance is not above 0.0001.
    bool createRegionsAtCorner(const AcGePoint3d& corner, const AcGeVector3d& firstEdge, const AcGeVector3d& secondEdge,
                               const double& first, const double& second, AcArray<void*>* regions);

    double getDepthSteel() const override { return getL1(); }
    double getWidthSteel() const override { return getW1(); }
    int get_version_comp() const override { return GetIntegerValueAtField(platekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the chamfered outline as one region; the caller owns it. False when no region was made.
    bool createRegions(AcArray<void*>* regions) override;
    /// The insertion point.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    int getProgramCode() override { return 601; }
    /// Two neighbouring corners drag that edge by the drag's full length, the opposite edge staying; four move
    /// the gusset. A stretch below the plate thickness, or of corners that are not neighbours, changes nothing and
    /// succeeds; one whose gusset cannot be built changes nothing and answers eGeneralModelingFailure.
    Acad::ErrorStatus moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                          const AcGeVector3d& offset) override;
};
