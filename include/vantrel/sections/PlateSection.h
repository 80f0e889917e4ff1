#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/PlateKeys.h"

class AcDbCurve;

/// How a plate's outline is given. Stored in drawings.
enum PlateCreateType : int {
    kPlateNotSet = -1,
    kPlateFromPoints = 0,
    kPlateFromCurves = 1,
    kPlateThicknessByDepth = 2,
};

/// A flat plate, section type 143. Its outline lies in world coordinates: a closed polygon through its own points,
/// its own curves, or a rectangle of "TDES" by "DEPTH" at the insertion point in the section frame; the body sweeps
/// that outline along the member's path where it lies.
class VANTREL_API PlateSection : public SteelComponentData {
public:
    /// Create type -1, no points, no curves; section type 143.
    PlateSection();
    /// Copies the base part, the create type, the points and copies of the curves.
    PlateSection(const PlateSection& other);
    PlateSection& operator=(const PlateSection& other);
    /// Deletes the plate's curves.
    ~PlateSection() override;

    /// The create type (`PlateCreateType`), stored as given without a check.
    int getTypeCreatePlate() const { return create_type; }
    void setTypeCreatePlate(const int& type) { create_type = type; }
    AcGePoint3dArray getPlatePointList() const { return point_list; }
    /// Takes a list of more than two points; a shorter one changes nothing.
    void setPlatePointList(const AcGePoint3dArray& points);
    /// The plate's own curves: they stay the plate's.
    AcArray<AcDbCurve*> getPlateCurve() const { return curve_list; }
    /// The plate takes a non-empty list and owns its curves; held curves that the new list does not hold are
    /// deleted. An empty list changes nothing.
    void setPlateCurve(AcArray<AcDbCurve*> curves);
    /// Has no effect.
    void setPlatePathDirectiom(const int& direction);

    double getPlateHeight() const { return GetDoubleValueAtField(platekey::kDepth); }
    void setPlateHeight(const double& height) { SetDoubleValueAtField(platekey::kDepth, height); }
    void setPlateThickness(const double& thickness) { SetDoubleValueAtField(platekey::kThickness, thickness); }
    /// "WIDTH", stored only.
    double GetPlateLength() const { return GetDoubleValueAtField(platekey::kWidth); }
    /// "UNITWEIGHT", stored only.
    double getWeight() const { return GetDoubleValueAtField(platekey::kUnitWeight); }

    /// The create-type-2 rectangle p0, p0 + d t, then + v h, then - d t; empty for other create types.
    AcGePoint3dArray getArrayPoint();
    /// Moves the points (create type 0) or the curves (create type 1); nothing for other create types.
    void createTransform(AcGeMatrix3d transform);

    double getDepthSteel() const override { return GetDoubleValueAtField(platekey::kDepth); }
    double getYbarSteel() const override { return getDepthSteel() / 2.0; }
    double getXbarSteel() const override { return getWidthSteel() / 2.0; }
    /// The plate thickness.
    double getWidthSteel() const override { return getPlateThickness(); }
    double getPlateThickness() const override { return GetDoubleValueAtField(platekey::kThickness); }
    /// Empty.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(platekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the outline's regions where they lie; the caller owns them. False when none was made.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 appends the points of `getArrayPoint` and answers 1; any other index answers -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The middle of the create-type-2 rectangle; the origin without one.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    /// Always the origin.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 601; }
    /// Stretches the outline vertices (create types 0 and 1) or the path (create type 2) that the indices pick;
    /// picking them all moves the member. Answers the host's status when it refuses the stretch, and
    /// eGeneralModelingFailure when the stretched plate cannot be built, with nothing changed; otherwise success.
    Acad::ErrorStatus moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                          const AcGeVector3d& offset) override;

private:
    void copyPlate(const PlateSection& other);
    void deleteCurves();

    int create_type = kPlateNotSet;
    AcGePoint3dArray point_list;
    AcArray<AcDbCurve*> curve_list;
};
