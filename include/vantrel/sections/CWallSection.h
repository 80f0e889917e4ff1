#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/WallKeys.h"

class AcDbCurve;
class AcDbDwgFiler;
class AcDbRegion;

/// A wall: the member's path is its base line, and the section describes the cross-section across it. The wall
/// runs horizontally whatever the path's slope: at each of its two stations (path start and end; the middle of a
/// closed circle) the frame is the horizontal direction of travel, "across" to its right and "up" +Z, unless the
/// data is rotated or mirrored.
///
/// The wall owns its origin curves: a curve leaves the list only by being deleted, and building the body deletes
/// them all.
class VANTREL_API CWallSection : public SteelComponentData {
public:
    CWallSection() = default;
    /// The copy holds clones of the origin curves.
    CWallSection(const CWallSection& other);
    CWallSection& operator=(const CWallSection& other);
    /// Deletes the origin curves.
    ~CWallSection() override;

    /// The height above the path.
    double getWallDepth() const { return GetDoubleValueAtField(wallkey::kDepth); }
    void setWallDepth(const double& value) { SetDoubleValueAtField(wallkey::kDepth, value); }
    /// The thickness; the flange width of a tee.
    double getWallWidth() const { return GetDoubleValueAtField(wallkey::kWidth); }
    void setWallWidth(const double& value) { SetDoubleValueAtField(wallkey::kWidth, value); }
    double getWallFlangeThick() const { return GetDoubleValueAtField(wallkey::kFlangeThickness); }
    void setWallFlangeThick(const double& value) { SetDoubleValueAtField(wallkey::kFlangeThickness, value); }
    /// The flange's projection left of the stem.
    double getWallFlangeLeftWidth() const { return GetDoubleValueAtField(wallkey::kFlangeLeftWidth); }
    void setWallFlangeLeftWidth(const double& value) { SetDoubleValueAtField(wallkey::kFlangeLeftWidth, value); }
    double getWallFlangeRightWidth() const { return GetDoubleValueAtField(wallkey::kFlangeRightWidth); }
    void setWallFlangeRightWidth(const double& value) { SetDoubleValueAtField(wallkey::kFlangeRightWidth, value); }
    /// 0 a level top at "W_TOP_ELV"; any other value, or none, the top "DEPTH" above the path.
    int getTopOfWall() const { return GetIntegerValueAtField(wallkey::kTopMode); }
    void setTopOfWall(const int& value) { SetIntegerValueAtField(wallkey::kTopMode, value); }
    /// World Z of a level top.
    double getWallTopElevation() const { return GetDoubleValueAtField(wallkey::kTopElevation); }
    void setWallTopElevation(const double& value) { SetDoubleValueAtField(wallkey::kTopElevation, value); }
    /// Where the path lies across the wall: 0 the left face, 1 the centre line, any other value (or none) the right.
    int getPosInsertion() const { return GetIntegerValueAtField(wallkey::kPosition); }
    /// Sets the pick location too, to the same number.
    void setPosInsertion(const int& value);
    double getHorizontalOffset() const { return GetDoubleValueAtField(wallkey::kHorizontalOffset); }
    void setHorizontalOffset(const double& value) { SetDoubleValueAtField(wallkey::kHorizontalOffset, value); }
    AcArray<AcDbObjectId> getIdsWallNeighbor() const { return GetIdArrayAtField(wallkey::kNeighbours); }
    void setIdsWallNeighbor(const AcArray<AcDbObjectId>& ids) { SetIdArrayAtField(wallkey::kNeighbours, ids); }
    /// Removes the field.
    void removeIdsWallNeighbor() { RemoveFieldItem(wallkey::kNeighbours); }
    /// When both ids are valid, the first occurrence of the old one becomes the new one.
    void replaceIdNeighbor(const AcDbObjectId& oldId, const AcDbObjectId& newId);
    int getWallShapeType() const { return GetIntegerValueAtField(wallkey::kShapeType); }
    void setWallShapeType(const int& value) { SetIntegerValueAtField(wallkey::kShapeType, value); }
    int getTypeCutting() const { return GetIntegerValueAtField(wallkey::kCuttingType); }
    void setTypeCutting(const int& value) { SetIntegerValueAtField(wallkey::kCuttingType, value); }
    int getInsertionType() const { return GetIntegerValueAtField(wallkey::kInsertionType); }
    void setInsertionType(const int& value) { SetIntegerValueAtField(wallkey::kInsertionType, value); }
    CString getWallComposition() const { return GetStringValueAtField(wallkey::kComposition); }
    void setWallComposition(const CString& value) { SetStringValueAtField(wallkey::kComposition, value); }

    // Origin curves.

    /// A copy of the list; the curves stay the wall's.
    AcArray<AcDbCurve*> getListCurvesOrigin() const { return curves_; }
    /// The wall takes over the given curves; curves it held and that are not in the list are deleted.
    void setListCurvesOrigin(const AcArray<AcDbCurve*>& curves);
    /// Deletes every origin curve.
    void removeListCurvesOrigin();
    /// When both are given and the old curve is held, the new one takes its place and the old one is deleted
    /// (unless it is the new one).
    void replaceCurve(AcDbCurve* oldCurve, AcDbCurve* newCurve);
    /// The origin curves become clones of the other wall's; nothing for null.
    void createCloneData(const CWallSection* other);
    /// Moves the origin curves, and raises "W_TOP_ELV" by the matrix's z translation.
    void createTransform(const AcGeMatrix3d& transform);
    /// The origin curves as the tail of the section record: the count, then (except for id translation) per curve
    /// its class name and its record.
    void createDwgOutFields(AcDbDwgFiler* filer) const;
    /// Reads that tail. A class that is no curve the host can make stops the read and sets the filer's status to
    /// eMakeMeProxy, since the record holds no length to skip it by.
    void createDwgInFields(AcDbDwgFiler* filer);
    /// The data's path itself, not a copy.
    AcDbCurve* GetOffsetPath() const { return get_path_extrude(); }

    // Stations: 0 the path start, 1 its end (a closed circle: half its length).

    /// The station's frame; all zero when the station has none (no path, or a path of 0.01 or less).
    void CalculateVectors(const int& station, AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& across);
    /// The station's regions; the caller owns them. Empty when the outline is.
    AcArray<AcDbRegion*> CreateRegionAtSection(int station);
    /// The middle of the station's section box; the origin without a path, for another station or a zero frame.
    AcGePoint3d getBasePointAtSectionToDrawFromInsertPoint(int station);
    AcGePoint3d getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d basePoint, int station);
    /// The station's cross-section, closed; empty here.
    virtual AcGePoint3dArray GetArrayPointAtSection(int station);

    /// Extrudes the start section along the path and, for a level top, cuts the body level at the path start plus
    /// "DEPTH". Where the path runs below its start, a level top's start section is carried up first, its sides
    /// running on as they lean, by as much as the path falls, so that the top stays level there too. Deletes the
    /// origin curves first.
    bool create3DSolid(AcDb3dSolid* solid) override;
    double getDepthSteel() const override { return getWallDepth(); }
    double getYbarSteel() const override { return getWallDepth() / 2; }
    double getXbarSteel() const override { return getWallWidth() / 2; }
    double getWidthSteel() const override { return getWallWidth(); }
    /// Centre-line row 2 for 0 to 2, 1 for 3 to 5, 0 for 6 to 8, else 1.
    void set_pick_location(const int& location) override;
    AcArray<double> CalculateHalfFlg() override { return {}; }
    /// The start region then the end region, only when both stations give one.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 2; }
    /// Replaces the points with the station's outline; 1 when it has points, -1 when not.
    int getCollectionMeshAt(const int& station, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;

protected:
    /// The station's height at a point: "W_TOP_ELV" - z for a level top, else "DEPTH".
    double stationHeight(const AcGePoint3d& point) const;
    /// What a station's outline stands on: the middle of its section box, its height and its frame. False when the
    /// station has no frame.
    bool sectionBoxAt(int station, AcGePoint3d& base, double& height, AcGeVector3d& up, AcGeVector3d& across);

private:
    void copyCurvesFrom(const CWallSection& other);

    AcArray<AcDbCurve*> curves_;
};
