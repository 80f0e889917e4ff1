#include "vantrel/assemblies/SteelDeckingComponnent.h"

#include <memory>

#include "assemblies/AssemblyKeys.h"
#include "assemblies/floors/FloorArea.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/ShapeKeys.h"

namespace {

const CString& kBoundaryOffset = floorarea::kBoundaryOffset;
const CString kDrawMode(L"DRAWMODEDECKING");
const CString& kVersion = asmkey::kDataVersion;

constexpr int kDeckSlot = 0;
constexpr int kGripEdge = 700;

}  // namespace

SteelDeckingComponnent::SteelDeckingComponnent() {
    set_assembly_type(kAssemblyDecking);
}

double SteelDeckingComponnent::GetBoundaryOffset() const {
    return GetDoubleValueAtField(kBoundaryOffset);
}
void SteelDeckingComponnent::SetBoundaryOffset(double offset) {
    SetDoubleValueAtField(kBoundaryOffset, offset);
}
int SteelDeckingComponnent::GetDrawMode() const {
    return GetIntegerValueAtField(kDrawMode);
}

SteelComponentData* SteelDeckingComponnent::GetPlatformDeckMember() const {
    return getMemberDataAt(kDeckSlot);
}

namespace {
double deckValue(const SteelComponentData* deck, const CString& key) {
    return deck == nullptr ? 0.0 : deck->GetDoubleValueAtField(key);
}
}  // namespace

double SteelDeckingComponnent::GetDeckDensity() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckDensity);
}
double SteelDeckingComponnent::GetUnitWeight() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckUnitWeight);
}
double SteelDeckingComponnent::getDeckingHeight() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckHeight);
}
double SteelDeckingComponnent::getDeckingAboveWidth() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckAboveWidth);
}
double SteelDeckingComponnent::getDeckingBelowWidth() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckBelowWidth);
}
double SteelDeckingComponnent::getDeckingStepLarge() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kDeckStep);
}
double SteelDeckingComponnent::getDeckingThickness() const {
    return deckValue(GetPlatformDeckMember(), shapekey::kThickness);
}

void SteelDeckingComponnent::AddOpeningDecking(AcDbCurve* curve) {
    if (curve != nullptr) openings.append(curve);
}

void SteelDeckingComponnent::writeCircle(AcDbCircle* circle, AcDbDwgFiler* filer) const {
    floorarea::writeCircle(circle, filer);
}
void SteelDeckingComponnent::readCircle(AcDbCircle*& circle, AcDbDwgFiler* filer) {
    circle = floorarea::readCircle(filer);
}
void SteelDeckingComponnent::writePolyLine3d(AcDb3dPolyline* polyline, AcDbDwgFiler* filer) const {
    floorarea::writePolyline3d(polyline, filer);
}
void SteelDeckingComponnent::readPolyLine3d(AcDb3dPolyline*& polyline, AcDbDwgFiler* filer) {
    polyline = floorarea::readPolyline3d(filer);
}
void SteelDeckingComponnent::writePolyLine(AcDbPolyline* polyline, AcDbDwgFiler* filer) const {
    floorarea::writeShortPolyline(polyline, filer);
}
void SteelDeckingComponnent::readPolyLine(AcDbPolyline*& polyline, AcDbDwgFiler* filer) {
    polyline = floorarea::readShortPolyline(filer);
}

Acad::ErrorStatus SteelDeckingComponnent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    floorarea::Area area{boundary, rotation_angle, v_axis, rotation_point, openings, read_curves};
    return floorarea::readAreaTail(area, filer);
}

Acad::ErrorStatus SteelDeckingComponnent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    return floorarea::writeAreaTail({boundary, rotation_angle, v_axis, rotation_point, openings}, filer);
}

int SteelDeckingComponnent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(kVersion);
}

Acad::ErrorStatus SteelDeckingComponnent::GetStretchPoints(AcGePoint3dArray& points) {
    return boundary == nullptr ? Acad::eOk : boundary->getStretchPoints(points);
}

Acad::ErrorStatus SteelDeckingComponnent::MoveStretchPointsAt(const AcArray<int>& /*indices*/,
                                                              const AcGeVector3d& offset) {
    return boundary == nullptr ? Acad::eOk : boundary->transformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus SteelDeckingComponnent::transformBy(const AcGeMatrix3d& transform) {
    floorarea::Area area{boundary, rotation_angle, v_axis, rotation_point, openings, read_curves};
    return floorarea::transformArea(*this, area, transform);
}

Acad::ErrorStatus SteelDeckingComponnent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                        double /*viewUnitSize*/, int /*gripSize*/,
                                                        const AcGeVector3d& viewDirection, int /*flags*/) {
    if (boundary == nullptr) return Acad::eOk;
    const std::unique_ptr<AcDbCurve> outline =
        floorarea::trueOffsetOutline(boundary, GetBoundaryOffset(), rotation_angle, v_axis, rotation_point);
    AcGePlane plane;
    if (outline == nullptr || outline->getPlane(plane) != Acad::eOk) return Acad::eOk;
    const double rib = getDeckingHeight();
    const AcGeVector3d n = DbxUtils::GetVectorNormalCloseCurve(outline.get());
    const bool lifted = AcDbPolyline::cast(outline.get()) != nullptr || AcDb3dPolyline::cast(outline.get()) != nullptr;
    for (const AcGePoint3d& middle : floorarea::edgeMiddles(outline.get())) {
        const AcGePoint3d p = lifted ? middle + n * (rib * 0.5) : middle;
        addGripPoint(entity, grips, p, viewDirection, kGripEdge, p, true, -1);
    }
    return Acad::eOk;
}
