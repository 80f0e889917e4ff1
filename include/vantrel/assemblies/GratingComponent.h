#pragma once

#include <memory>
#include <vector>

#include "host/curves/AcDbCurve.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

/// A grating area (assembly type 6): cross bars, load bars and banding laid at the bar angle "ANGLE" over a closed
/// boundary, with openings cut out of it. The boundary is stored flat; the tilt frame (an angle about an axis through
/// a point) turns it into the grating's true plane. Openings stay in their true position. Templates: slot 0 cross
/// bar, 1 load bar, 2 boundary banding, 4 secondary banding.
///
/// The grating owns its boundary and a copy gets a clone of it. Opening curves given through the setters stay the
/// caller's; those that `dwgIn` makes are kept alive by a holder shared with every copy, freed with the last of
/// them. The new-opening list is a working list that is never filed; a copy gets clones of its curves, which the
/// copy owns: `delete_new_open_grating_list` or the copy's end frees them, never the caller.
class VANTREL_API GratingComponent : public SteelAssemblyComponentData {
public:
    GratingComponent();
    GratingComponent(const GratingComponent& other);
    GratingComponent& operator=(const GratingComponent& other);
    /// Deletes the boundary and the new-opening clones that it holds as a copy; the caller's curves are not deleted.
    ~GratingComponent() override;

    // Keys of the grating's store.

    double GetAngle() const;
    double GetBoundaryOffset() const;
    void SetBoundaryOffset(const double& offset);
    double GetBoundaryOffsetOld() const;
    void SetBoundaryOffsetOld(const double& offset);
    double GetCrossDistance() const;
    double GetLoadDistance() const;
    double GetGratingHeight() const;
    void SetGratingHeight(const double& height);
    /// Weight per unit area.
    double GetUnitWeight() const;
    /// -1 when absent.
    int GetDrawingMode() const;
    bool GetReflectionState() const;
    void SetReflectionState(const bool& state);
    /// True while the key is absent.
    bool HasBoundaryBanding() const;
    void SetBoundaryBanding(const bool& state);
    /// True while the key is absent.
    bool HasSecondaryBanding() const;
    void SetSecondaryBanding(const bool& state);
    /// Always false, whatever is stored.
    bool GetIsJointDetail() const { return false; }
    void SetIsJointDetail(const bool& state);
    /// Appends the pair to "INFO_BANDING_HIDE"; nothing for an empty point list.
    void SetInfoHideBanding(const AcGePoint3dArray& points, int kind);

    SteelComponentData* getCrossData() const { return getMemberDataAt(0); }
    SteelComponentData* getLoadData() const { return getMemberDataAt(1); }
    SteelComponentData* getBandingData() const { return getMemberDataAt(2); }
    SteelComponentData* getSecondaryBandingData() const { return getMemberDataAt(4); }

    /// The Y axis turned by "ANGLE" about the data's normal, unit.
    AcGeVector3d getVdirCrossbar() const;
    /// The X axis turned by "ANGLE" about the data's normal, unit; also stored as the data's direction vector.
    AcGeVector3d getVdirLoadbar();

    // Boundary, openings and frame.

    /// Still the grating's; may be null.
    AcDbCurve* get_grating_boundary_path() const { return boundary; }
    /// The grating takes the curve; one held before is not deleted.
    void set_grating_boundary_path(AcDbCurve* curve) { boundary = curve; }
    AcGeVector3d GetVAxisRotationForGrating() const { return v_axis; }
    void SetVAxisRotationForGrating(const AcGeVector3d& axis) { v_axis = axis; }
    AcGePoint3d GetPointRotationForGrating() const { return rotation_point; }
    void SetPointRotationForGrating(const AcGePoint3d& point) { rotation_point = point; }
    double GetRotateAngleForGrating() const { return rotation_angle; }
    void SetRotateAngleForGrating(const double& angle) { rotation_angle = angle; }
    /// Null is ignored.
    void AddOpeningGrating(AcDbCurve* curve);
    /// The opening pointers; the curves are not copied.
    AcArray<AcDbCurve*> get_open_grating_list() const { return openings; }
    void set_open_grating_list(const AcArray<AcDbCurve*>& curves) { openings = curves; }
    /// Empties the list without deleting the curves.
    void remove_open_grating_list() { openings.setLogicalLength(0); }
    bool getIsOpenning() const { return !openings.isEmpty(); }
    AcArray<AcDbCurve*> get_new_open_grating_list() const { return new_openings; }
    void set_new_open_grating_list(const AcArray<AcDbCurve*>& curves) { new_openings = curves; }
    /// Deletes every curve of the new-opening list once and empties it.
    void delete_new_open_grating_list();

    // Virtual operations.

    /// The base record, then boundary, openings and frame. A failed base record is answered before anything of
    /// the grating is read; otherwise the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override { return 1; }
    /// One grip (900) per edge of the offset boundary in its true position; one at the middle of a boundary that
    /// is no polyline. Always eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves the stored boundary alone, whatever the indices.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// The base data, the openings and the hidden-banding points follow the transform; the boundary, lifted into
    /// its true plane and transformed, is flattened again under a new frame; "ANGLE" is measured anew.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override { return new GratingComponent(*this); }

private:
    /// Replaces the new-opening list by clones of the other's, which this grating owns.
    void cloneNewOpenings(const GratingComponent& other);

    AcDbCurve* boundary = nullptr;
    AcArray<AcDbCurve*> openings;
    AcArray<AcDbCurve*> new_openings;
    AcGeVector3d v_axis = AcGeVector3d::kXAxis;
    AcGePoint3d rotation_point;
    double rotation_angle = 0.0;
    std::vector<std::shared_ptr<AcDbCurve>> read_curves;
    // The clones of new openings that a copy made; freed by `delete_new_open_grating_list` or with the copy.
    std::vector<std::unique_ptr<AcDbCurve>> new_opening_clones;
};
