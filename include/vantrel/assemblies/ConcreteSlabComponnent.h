#pragma once

#include <memory>
#include <vector>

#include "host/curves/AcDbCurve.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

class AcDb3dPolyline;
class AcDbCircle;
class AcDbPolyline;

/// A concrete slab area (assembly type 8): a closed boundary stored flat, opening curves in their true position, and
/// the rotation frame that lifts the stored boundary into its true, possibly inclined, plane. Slot 0 holds the slab
/// section (195), slot 1 the metal deck (190); the slab's parameters are keys of its store.
///
/// The area never deletes its boundary or openings: curves given through the setters stay the caller's, and those
/// that `dwgIn` makes are kept alive by a holder shared with every copy, freed with the last of them. Copies share
/// the same curve objects.
class VANTREL_API ConcreteSlabComponnent : public SteelAssemblyComponentData {
public:
    ConcreteSlabComponnent();
    ConcreteSlabComponnent(const ConcreteSlabComponnent& other) = default;
    ConcreteSlabComponnent& operator=(const ConcreteSlabComponnent& other) = default;
    ~ConcreteSlabComponnent() override = default;

    // Keys of the area's store; absent keys give the store's defaults (an absent integer -1).

    double GetSlabThickness() const;
    /// 0: the boundary is the bottom face; 1: the top face; 2: the slab is centred on it.
    int GetDirectionSlab() const;
    double GetBoundaryOffsetSlab() const;
    bool IsMetaDecking() const;
    bool IsDetailed() const;
    bool IsTurndown() const;
    double GetTurndownHeight() const;
    double GetTurndownWidth() const;
    double GetTurndownSloppedAngle() const;
    CString DeckingGroup() const;
    CString DeckingLayer() const;
    AcArray<int> getListPositionOpen() const;
    void setListPositionOpen(const AcArray<int>& positions);
    AcArray<double> getListDepthOpen() const;
    void setListDepthOpen(const AcArray<double>& depths);
    AcArray<AcDbObjectId> getOpenSolidIds() const;
    void setOpenSolidIds(const AcArray<AcDbObjectId>& ids);

    // Member templates; 0.0, an empty text or a null id without the slot's template.

    SteelComponentData* getSlabData() const;
    SteelComponentData* getDeckData() const;
    double GetDensitySlab() const;
    double GetUnitWeightSlab() const;
    AcDbObjectId GetSlabMaterialId() const;
    /// The deck's rib height.
    double GetHeightDecking() const;
    double GetDeckAboveWidth() const;
    double GetDeckBelowWidth() const;
    /// The deck's rib pitch.
    double GetStepLargeDeck() const;
    /// The deck's sheet thickness.
    double GetThicknessDecking() const;
    double GetDensityDeck() const;
    double GetUnitWeightDeck() const;
    CString DeckingMaterial() const;
    /// The base's rotation angle, not the frame's.
    double GetDeckingAngle() const { return get_rotate_angle(); }

    // Outlines; the caller owns what these hand out.

    /// The boundary offset by "SLAB_BOUNDARY_OFFSET", in the flat frame; null without a boundary or offset.
    AcDbCurve* GetBounaryOffsetPath() const;
    /// The offset path moved along the base normal by the thickness (with the deck's rib height whenever a deck
    /// template exists): all of it for direction 0, half for 2, not at all otherwise. Still in the flat frame.
    AcDbCurve* GetBounaryOffsetPathAtTop() const;
    /// The curve's plane normal (unit); the Z axis when the curve has no plane.
    AcGeVector3d GetNormalVectorFromPath(AcDbCurve* curve) const;

    // Boundary, openings and frame.

    AcDbCurve* GetSlabBoundaryPath() const { return boundary; }
    /// Stores the pointer; the previous boundary is dropped, not deleted.
    void setConcreteSlabPath(AcDbCurve* curve) { boundary = curve; }
    double GetRotateAngleForSlab() const { return rotation_angle; }
    void SetRotateAngleForSlab(const double& angle) { rotation_angle = angle; }
    AcGeVector3d GetVAxisRotationForSlab() const { return v_axis; }
    void SetVAxisRotationForSlab(const AcGeVector3d& axis) { v_axis = axis; }
    AcGePoint3d GetPointRotationForSlab() const { return rotation_point; }
    void SetPointRotationForSlab(const AcGePoint3d& point) { rotation_point = point; }
    /// Null is ignored.
    void AddOpeningSlab(AcDbCurve* curve);
    AcArray<AcDbCurve*> get_open_slab_list() const { return openings; }
    /// Old entries are dropped, not deleted.
    void set_open_slab_list(AcArray<AcDbCurve*> curves) { openings = curves; }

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
    /// Edge grips (302), top (303) and underside (304) of the concrete, and the grips of openings without a solid
    /// (300); always eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves the stored boundary alone, whatever the indices.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Without a boundary nothing changes. Otherwise the base data and the openings follow the transform, and
    /// the boundary, lifted into its true plane and transformed, is flattened again under a new frame.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override { return new ConcreteSlabComponnent(*this); }

private:
    AcDbCurve* boundary = nullptr;
    double rotation_angle = 0.0;
    AcGeVector3d v_axis = AcGeVector3d::kXAxis;
    AcGePoint3d rotation_point;
    AcArray<AcDbCurve*> openings;
    std::vector<std::shared_ptr<AcDbCurve>> read_curves;
};
