#pragma once

#include <memory>
#include <vector>

#include "host/curves/AcDbCurve.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

class AcDb3dPolyline;
class AcDbCircle;
class AcDbPolyline;

/// A steel decking area (assembly type 7): metal deck sheets over a closed boundary stored flat, with opening curves
/// in their true position and the rotation frame that lifts the boundary into its true plane. Slot 0 holds the deck
/// section (190).
///
/// The area never deletes its boundary or openings: curves given through the setters stay the caller's, and those
/// that `dwgIn` makes are kept alive by a holder shared with every copy, freed with the last of them. Copies share
/// the same curve objects.
class VANTREL_API SteelDeckingComponnent : public SteelAssemblyComponentData {
public:
    SteelDeckingComponnent();
    SteelDeckingComponnent(const SteelDeckingComponnent& other) = default;
    SteelDeckingComponnent& operator=(const SteelDeckingComponnent& other) = default;
    ~SteelDeckingComponnent() override = default;

    double GetBoundaryOffset() const;
    void SetBoundaryOffset(double offset);
    /// "DRAWMODEDECKING"; -1 when absent.
    int GetDrawMode() const;

    // The deck template of slot 0; 0.0 without it.

    SteelComponentData* GetPlatformDeckMember() const;
    SteelComponentData* getDeckingPlateData() const { return GetPlatformDeckMember(); }
    double GetDeckDensity() const;
    double GetUnitWeight() const;
    /// The rib height.
    double getDeckingHeight() const;
    double getDeckingAboveWidth() const;
    double getDeckingBelowWidth() const;
    /// The rib pitch.
    double getDeckingStepLarge() const;
    /// The sheet thickness.
    double getDeckingThickness() const;
    /// The base's rotation angle, not the frame's.
    double getDeckingAngleFromAxist() const { return get_rotate_angle(); }

    // Boundary, openings and frame.

    AcDbCurve* getDeckingBoundaryPath() const { return boundary; }
    /// Stores the pointer; the previous boundary is dropped, not deleted.
    void setDeckingBoundaryPath(AcDbCurve* curve) { boundary = curve; }
    double GetRotateAngleForDecking() const { return rotation_angle; }
    void SetRotateAngleForDecking(const double& angle) { rotation_angle = angle; }
    AcGeVector3d GetVAxisRotationForDecking() const { return v_axis; }
    void SetVAxisRotationForDecking(const AcGeVector3d& axis) { v_axis = axis; }
    AcGePoint3d GetPointRotationForDecking() const { return rotation_point; }
    void SetPointRotationForDecking(const AcGePoint3d& point) { rotation_point = point; }
    /// Null is ignored.
    void AddOpeningDecking(AcDbCurve* curve);
    AcArray<AcDbCurve*> get_open_decking_list() const { return openings; }
    /// Replaces the opening list; old entries are dropped, not deleted.
    void set_open_grating_list(AcArray<AcDbCurve*> curves) { openings = curves; }
    /// Empties the opening list without deleting the curves.
    void remove_open_decking_list() { openings.setLogicalLength(0); }

    // Curve bodies of the area's record; readers hand out new curves that the caller owns.

    void writeCircle(AcDbCircle* circle, AcDbDwgFiler* filer) const;
    void readCircle(AcDbCircle*& circle, AcDbDwgFiler* filer);
    /// The vertex positions, the first not repeated; a null polyline writes count 0.
    void writePolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer) const;
    /// Always a closed simple polyline.
    void readPolyLine3d(AcDb3dPolyline*& polyline, AcDbDwgFiler* filer);
    /// Vertices, normal and elevation, without a closed flag.
    void writePolyLine(AcDbPolyline* polyline, AcDbDwgFiler* filer) const;
    /// Always closed.
    void readPolyLine(AcDbPolyline*& polyline, AcDbDwgFiler* filer);

    // Virtual operations.

    /// The base record, then boundary, openings and frame. A failed base record is answered before anything of
    /// the area is read; otherwise the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override { return 1; }
    /// One grip (700) per edge of the offset boundary in its true position, half a rib height above the edge's
    /// middle; one at the middle of a boundary that is no polyline. Always eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves the stored boundary alone, whatever the indices.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Without a boundary nothing changes. Otherwise the base data and the openings follow the transform, and
    /// the boundary, lifted into its true plane and transformed, is flattened again under a new frame.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override { return new SteelDeckingComponnent(*this); }

private:
    AcDbCurve* boundary = nullptr;
    double rotation_angle = 0.0;
    AcGeVector3d v_axis = AcGeVector3d::kXAxis;
    AcGePoint3d rotation_point;
    AcArray<AcDbCurve*> openings;
    std::vector<std::shared_ptr<AcDbCurve>> read_curves;
};
