/*
 * Keeps a concrete slab floor as keyed fields, a slab template, a deck template that may be
 * absent, and a boundary curve with openings, and turns these into offset outlines, drawing
 * records and grips. Thickness, direction and turndown sizes come from the assembly's own fields,
 * while density, material and deck sizes come from the templates. Filing and transforming go
 * through the floorarea functions, which treat the boundary, its rotation and the openings as one
 * set. The boundary is held turned flat, so the grips first lift it by that rotation; the openings
 * are held in their true place.
 */
#include "vantrel/assemblies/ConcreteSlabComponnent.h"

#include <memory>

#include "assemblies/AssemblyKeys.h"
#include "assemblies/floors/FloorArea.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/ShapeKeys.h"

namespace {

const CString kThickness(L"SLAB_THICKNESS");
const CString kDirection(L"SLAB_THICK_DIRECTION");
const CString kBoundaryOffset(L"SLAB_BOUNDARY_OFFSET");
// Bound by reference, so the slab and the section code share one key object and a renamed key
// changes in both.
const CString& kMetalDeck = shapekey::kSlabIsMetalDeck;
const CString& kDetailed = shapekey::kSlabDetailedDeck;
const CString& kTurndown = shapekey::kSlabIsTurndown;
const CString& kTurndownHeight = shapekey::kSlabTurndownHeight;
const CString& kTurndownWidth = shapekey::kSlabTurndownWidth;
const CString& kTurndownAngle = shapekey::kSlabTurndownAngle;
const CString kDeckGroup(L"SLAB_DECK_GROUP");
const CString kDeckLayer(L"SLAB_DECK_LAYER");
const CString kOpenPositions(L"SLAB_LIST_POSITION_OPEN");
const CString kOpenDepths(L"SLAB_LIST_DEPTH_OPEN");
const CString kOpenSolids(L"SLAB_SOLID_OPEN");
const CString kMaterialId(L"SLAB_MATERIAL_ID");
const CString& kVersion = asmkey::kDataVersion;

// Positions in the assembly's list of member templates. Changing them would make the getters below
// read concrete values from the deck template or the reverse.
constexpr int kSlabSlot = 0;
constexpr int kDeckSlot = 1;
// Values of the direction field, which say where the boundary lies in the thickness: 0 puts it on
// the bottom face, 1 on the top face, 2 halfway between.
constexpr int kBoundaryFaceDown = 0;
constexpr int kBoundaryFaceUp = 1;
constexpr int kCentred = 2;
// An opening with another value, including the -1 used to pad a short list, counts as being on the
// top face.
constexpr int kOpeningOnBottom = 1;

// Codes handed to addGripPoint to tell the grips apart. An opening grip also carries the opening's
// index; the others carry -1.
enum SlabGrip : int { kGripOpening = 300, kGripEdge = 302, kGripTop = 303, kGripUnderside = 304 };

// A missing template reads as 0.0, so a slab without a deck reports no deck height, weight or
// thickness and callers need no null test of their own.
double templateDouble(const SteelComponentData* data, const CString& key) {
    return data == nullptr ? 0.0 : data->GetDoubleValueAtField(key);
}

// The point slides along the given direction until it meets the plane, so the direction may differ
// from the plane's normal but must not lie in the plane.
AcGePoint3d projectedOnto(const AcGePoint3d& p, const AcGePoint3d& onPlane, const AcGeVector3d& normal,
                          const AcGeVector3d& along) {
    return p.project(AcGePlane(onPlane, normal), along);
}

/// The middle of the box of the points.
AcGePoint3d boxMiddle(const AcGePoint3dArray& points) {
    // The box middle depends on the outermost points alone, so many short edges on one side do not
    // pull it that way as an average would.
    AcDbExtents box;
    for (const AcGePoint3d& p : points) box.addPoint(p);
    return DbxUtils::GetMiddlePoint(box.maxPoint(), box.minPoint());
}

}  // namespace

ConcreteSlabComponnent::ConcreteSlabComponnent() {
    set_assembly_type(kAssemblyConcreteSlab);
}

double ConcreteSlabComponnent::GetSlabThickness() const {
    return GetDoubleValueAtField(kThickness);
}
int ConcreteSlabComponnent::GetDirectionSlab() const {
    return GetIntegerValueAtField(kDirection);
}
double ConcreteSlabComponnent::GetBoundaryOffsetSlab() const {
    return GetDoubleValueAtField(kBoundaryOffset);
}
bool ConcreteSlabComponnent::IsMetaDecking() const {
    return GetBoolValueAtField(kMetalDeck);
}
bool ConcreteSlabComponnent::IsDetailed() const {
    return GetBoolValueAtField(kDetailed);
}
bool ConcreteSlabComponnent::IsTurndown() const {
    return GetBoolValueAtField(kTurndown);
}
double ConcreteSlabComponnent::GetTurndownHeight() const {
    return GetDoubleValueAtField(kTurndownHeight);
}
double ConcreteSlabComponnent::GetTurndownWidth() const {
    return GetDoubleValueAtField(kTurndownWidth);
}
double ConcreteSlabComponnent::GetTurndownSloppedAngle() const {
    return GetDoubleValueAtField(kTurndownAngle);
}
CString ConcreteSlabComponnent::DeckingGroup() const {
    return GetStringValueAtField(kDeckGroup);
}
CString ConcreteSlabComponnent::DeckingLayer() const {
    return GetStringValueAtField(kDeckLayer);
}
// Matched to the openings by index. The list may be shorter than the openings; getGripPoints pads
// its own copy and leaves the stored field as it is.
AcArray<int> ConcreteSlabComponnent::getListPositionOpen() const {
    AcArray<int> positions;
    GetIntegerArrayAtField(kOpenPositions, positions);
    return positions;
}
void ConcreteSlabComponnent::setListPositionOpen(const AcArray<int>& positions) {
    SetIntegerArrayAtField(kOpenPositions, positions);
}
AcArray<double> ConcreteSlabComponnent::getListDepthOpen() const {
    AcArray<double> depths;
    GetDoubleArrayAtField(kOpenDepths, depths);
    return depths;
}
void ConcreteSlabComponnent::setListDepthOpen(const AcArray<double>& depths) {
    SetDoubleArrayAtField(kOpenDepths, depths);
}
// An id that is not null marks the opening at the same index as having a solid, and getGripPoints
// then gives that opening no grip.
AcArray<AcDbObjectId> ConcreteSlabComponnent::getOpenSolidIds() const {
    return GetIdArrayAtField(kOpenSolids);
}
void ConcreteSlabComponnent::setOpenSolidIds(const AcArray<AcDbObjectId>& ids) {
    SetIdArrayAtField(kOpenSolids, ids);
}

SteelComponentData* ConcreteSlabComponnent::getSlabData() const {
    return getMemberDataAt(kSlabSlot);
}
SteelComponentData* ConcreteSlabComponnent::getDeckData() const {
    return getMemberDataAt(kDeckSlot);
}
double ConcreteSlabComponnent::GetDensitySlab() const {
    return templateDouble(getSlabData(), shapekey::kSlabDensity);
}
double ConcreteSlabComponnent::GetUnitWeightSlab() const {
    return templateDouble(getSlabData(), shapekey::kSlabUnitWeight);
}
// Gives a null id when the slab template is absent.
AcDbObjectId ConcreteSlabComponnent::GetSlabMaterialId() const {
    const SteelComponentData* slab = getSlabData();
    return slab == nullptr ? AcDbObjectId() : slab->GetObjectIdAtField(kMaterialId);
}
double ConcreteSlabComponnent::GetHeightDecking() const {
    return templateDouble(getDeckData(), shapekey::kDeckHeight);
}
double ConcreteSlabComponnent::GetDeckAboveWidth() const {
    return templateDouble(getDeckData(), shapekey::kDeckAboveWidth);
}
double ConcreteSlabComponnent::GetDeckBelowWidth() const {
    return templateDouble(getDeckData(), shapekey::kDeckBelowWidth);
}
double ConcreteSlabComponnent::GetStepLargeDeck() const {
    return templateDouble(getDeckData(), shapekey::kDeckStep);
}
double ConcreteSlabComponnent::GetThicknessDecking() const {
    return templateDouble(getDeckData(), shapekey::kThickness);
}
double ConcreteSlabComponnent::GetDensityDeck() const {
    return templateDouble(getDeckData(), shapekey::kDeckDensity);
}
double ConcreteSlabComponnent::GetUnitWeightDeck() const {
    return templateDouble(getDeckData(), shapekey::kDeckUnitWeight);
}
CString ConcreteSlabComponnent::DeckingMaterial() const {
    const SteelComponentData* deck = getDeckData();
    return deck == nullptr ? CString() : deck->get_material();
}

// Makes a new curve that the caller must delete; the stored boundary is not changed. The result is
// still in the flat position, without the rotation applied. Null means that there is no boundary
// or that the offset failed.
AcDbCurve* ConcreteSlabComponnent::GetBounaryOffsetPath() const {
    if (boundary == nullptr) return nullptr;
    AcDbCurve* offset = nullptr;
    if (!DbxUtils::GetOffsetCurveFromClosedCurve(boundary, GetBoundaryOffsetSlab(), offset)) {
        // A failed offset may still have set the pointer, and nobody else would free that curve.
        delete offset;
        return nullptr;
    }
    return offset;
}

// Shifts the offset path along the assembly normal to the top face; the caller owns the result.
// With a thickness of 100 and a deck height of 50 the total is 150: direction 0 lifts the path by
// 150 and direction 2 by 75. Direction 1 leaves it alone, since the boundary is already the top
// face.
AcDbCurve* ConcreteSlabComponnent::GetBounaryOffsetPathAtTop() const {
    AcDbCurve* path = GetBounaryOffsetPath();
    if (path == nullptr) return nullptr;
    double total = GetSlabThickness();
    // Here the deck height counts when a deck template is present; the metal deck field is not
    // consulted.
    if (getDeckData() != nullptr) total += GetHeightDecking();
    const int direction = GetDirectionSlab();
    if (direction == kBoundaryFaceDown) {
        path->transformBy(AcGeMatrix3d::translation(get_v_normal() * total));
    } else if (direction == kCentred) {
        path->transformBy(AcGeMatrix3d::translation(get_v_normal() * (total * 0.5)));
    }
    return path;
}

// Returns a unit vector, and falls back to world Z for a null curve or one that is not planar.
AcGeVector3d ConcreteSlabComponnent::GetNormalVectorFromPath(AcDbCurve* curve) const {
    AcGePlane plane;
    if (curve != nullptr && (curve->getPlane(plane) == Acad::eOk || curve->isPlanar())) {
        return plane.normal().normal();
    }
    return AcGeVector3d::kZAxis;
}

// Stores the pointer without adding it to read_curves, the list that keeps curves made by dwgIn,
// so ownership is not taken here. Null is ignored.
void ConcreteSlabComponnent::AddOpeningSlab(AcDbCurve* curve) {
    if (curve != nullptr) openings.append(curve);
}

void ConcreteSlabComponnent::writeCircle(AcDbCircle* circle, AcDbDwgFiler* filer) const {
    floorarea::writeCircle(circle, filer);
}
// The pointer is overwritten without deleting what it held, and is null after a failed read. The
// two polyline readers below do the same.
void ConcreteSlabComponnent::readCircle(AcDbCircle*& circle, AcDbDwgFiler* filer) {
    circle = floorarea::readCircle(filer);
}
void ConcreteSlabComponnent::writePolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer) const {
    floorarea::writePolyline3d(polyline, filer);
}
void ConcreteSlabComponnent::readPolyLine3d(AcDb3dPolyline*& polyline, AcDbDwgFiler* filer) {
    polyline = floorarea::readPolyline3d(filer);
}
void ConcreteSlabComponnent::writePolyLine(AcDbPolyline* polyline, AcDbDwgFiler* filer) const {
    floorarea::writeShortPolyline(polyline, filer);
}
void ConcreteSlabComponnent::readPolyLine(AcDbPolyline*& polyline, AcDbDwgFiler* filer) {
    polyline = floorarea::readShortPolyline(filer);
}

// The base record comes first and the area tail after it, in the order that dwgOut writes them. If
// the base fails, the filer's position can't be relied on, so the tail is not read and the curves
// stay as they were.
Acad::ErrorStatus ConcreteSlabComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    floorarea::Area area{boundary, rotation_angle, v_axis, rotation_point, openings, read_curves};
    return floorarea::readAreaTail(area, filer);
}

Acad::ErrorStatus ConcreteSlabComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    // read_curves is not passed, because writing creates no curves that need keeping.
    return floorarea::writeAreaTail({boundary, rotation_angle, v_axis, rotation_point, openings}, filer);
}

int ConcreteSlabComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(kVersion);
}

// The points are those of the stored flat boundary; having no boundary is not an error and adds
// none.
Acad::ErrorStatus ConcreteSlabComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    return boundary == nullptr ? Acad::eOk : boundary->getStretchPoints(points);
}

// The indices are ignored: whichever points are picked, the whole boundary moves by the offset and
// keeps its shape. The openings are not moved.
Acad::ErrorStatus ConcreteSlabComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                              const AcGeVector3d& offset) {
    return boundary == nullptr ? Acad::eOk : boundary->transformBy(AcGeMatrix3d::translation(offset));
}

// Hands over the curves and the rotation together, because a transform changes the boundary, the
// openings and the rotation in step.
Acad::ErrorStatus ConcreteSlabComponnent::transformBy(const AcGeMatrix3d& transform) {
    floorarea::Area area{boundary, rotation_angle, v_axis, rotation_point, openings, read_curves};
    return floorarea::transformArea(*this, area, transform);
}

// Adds one grip for each edge middle, one on the top face, one on the underside of the concrete,
// and one for each opening without a solid. A missing boundary, a failed offset or an outline
// without a plane adds nothing and still returns eOk.
Acad::ErrorStatus ConcreteSlabComponnent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                        double /*viewUnitSize*/, int /*gripSize*/,
                                                        const AcGeVector3d& viewDirection, int /*flags*/) {
    if (boundary == nullptr) return Acad::eOk;
    // The outline is already lifted to its true place, so the points below are where the user sees
    // the slab. It is a temporary copy, freed on return.
    const std::unique_ptr<AcDbCurve> outline =
        floorarea::trueOffsetOutline(boundary, GetBoundaryOffsetSlab(), rotation_angle, v_axis, rotation_point);
    AcGePlane plane;
    if (outline == nullptr || outline->getPlane(plane) != Acad::eOk) return Acad::eOk;
    const auto grip = [&](const AcGePoint3d& p, int code, int element) {
        addGripPoint(entity, grips, p, viewDirection, code, p, true, element);
    };
    AcGePoint3d centre = floorarea::extentsMiddle(outline.get());
    AcGePoint3d start;
    outline->getStartPoint(start);
    const AcGeVector3d n = DbxUtils::GetVectorNormalCloseCurve(outline.get());
    const double thickness = GetSlabThickness();
    const double total = IsMetaDecking() ? thickness + GetHeightDecking() : thickness;
    // Starts from the centred case, half the total on each side of the outline; directions 0 and 1
    // replace both points below.
    AcGePoint3d top = start + n * (total * 0.5), bottom = start - n * (total * 0.5);
    const int direction = GetDirectionSlab();
    if (direction == kBoundaryFaceDown) {
        top = start + n * total;
        bottom = start;
    } else if (direction == kBoundaryFaceUp) {
        top = start;
        bottom = start - n * total;
    }
    const AcGePoint3dArray edges = floorarea::edgeMiddles(outline.get());
    for (const AcGePoint3d& p : edges) grip(p, kGripEdge, -1);
    // A circle or ellipse yields a single edge middle, which lies on the curve itself, so the
    // middle of the extents is kept for those.
    if (edges.length() > 1) centre = boxMiddle(edges);
    const AcGeVector3d down = (bottom - top).normal();
    // Measured from the top by the concrete thickness alone, so with a deck the grip lies where
    // concrete meets deck. With thickness 100, deck height 50 and direction 0, top is start +
    // 150n, bottom is start, and the underside is start + 50n.
    const AcGePoint3d underside = top + down * thickness;
    grip(projectedOnto(centre, top, n, n), kGripTop, -1);
    grip(projectedOnto(centre, underside, n, n), kGripUnderside, -1);

    const int k = openings.length();
    // The loops below pad these local lists to one entry for each opening: -1 means the top face,
    // and a null id means no solid.
    AcArray<int> positions = getListPositionOpen();
    AcArray<double> depths = getListDepthOpen();
    AcArray<AcDbObjectId> solids = getOpenSolidIds();
    while (positions.length() < k) positions.append(-1);
    while (depths.length() < k) depths.append(-1.0);
    while (solids.length() < k) solids.append(AcDbObjectId());
    // Padding can't shorten a list, so one with more entries than openings ends up here. The edge
    // and face grips already added stay.
    if (positions.length() != k || depths.length() != k) return Acad::eOk;
    for (int i = 0; i < k; ++i) {
        AcDbCurve* opening = openings[i];
        if (opening == nullptr || !solids[i].isNull()) continue;
        const AcGeVector3d along = DbxUtils::GetVectorNormalCloseCurve(opening);
        const AcGePoint3d face = positions[i] == kOpeningOnBottom ? bottom : top;
        // The opening's middle slides along the opening's own normal to the chosen face, so the
        // grip sits on the slab even when the curve was drawn above or below it.
        grip(projectedOnto(floorarea::extentsMiddle(opening), face, n, along), kGripOpening, i);
    }
    return Acad::eOk;
}
