#include "vantrel/assemblies/GratingComponent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "assemblies/AssemblyKeys.h"
#include "assemblies/floors/FloorArea.h"
#include "datamodel/Filing.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

const CString kBarAngle(L"ANGLE");
const CString& kBoundaryOffset = floorarea::kBoundaryOffset;
const CString kBoundaryOffsetOld(L"BOUNDARY_OFFSET_OLD");
const CString kCrossLength(L"GR_CROSS_LENGTH");
const CString kLoadWidth(L"GR_LOAD_WIDTH");
const CString kHeight(L"GT_HEI");
const CString kUnitWeight(L"GRATING_UNIT_WEIGHT");
const CString kDrawMode(L"DRAWMODEGRATING");
const CString kReflection(L"REFLECTION");
const CString kBoundaryBanding(L"BOUND");
const CString kSecondaryBanding(L"SECOND");
const CString kJointDetail(L"GR_JOIN_DETAIL");
const CString kHiddenBanding(L"INFO_BANDING_HIDE");
const CString& kVersion = asmkey::kDataVersion;

constexpr int kGripEdge = 900;

AcDbCurve* cloneOf(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    if (AcDbCurve::cast(copy.get()) == nullptr) return nullptr;
    return AcDbCurve::cast(copy.release());
}

/// The grating's boundary kind: lightweight polyline, circle, ellipse; anything else is filed as none.
CurveFilingKind boundaryKind(const AcDbCurve* curve) {
    if (AcDbPolyline::cast(curve) != nullptr) return CurveFilingKind::kPolyline;
    if (AcDbCircle::cast(curve) != nullptr) return CurveFilingKind::kCircle;
    if (AcDbEllipse::cast(curve) != nullptr) return CurveFilingKind::kEllipse;
    return CurveFilingKind::kNone;
}

}  // namespace

GratingComponent::GratingComponent() {
    set_assembly_type(kAssemblyGrating);
}

GratingComponent::GratingComponent(const GratingComponent& other)
    : SteelAssemblyComponentData(other),
      boundary(cloneOf(other.boundary)),
      openings(other.openings),
      v_axis(other.v_axis),
      rotation_point(other.rotation_point),
      rotation_angle(other.rotation_angle),
      read_curves(other.read_curves) {
    cloneNewOpenings(other);
}

GratingComponent& GratingComponent::operator=(const GratingComponent& other) {
    if (this == &other) return *this;
    SteelAssemblyComponentData::operator=(other);
    AcDbCurve* copy = cloneOf(other.boundary);
    delete boundary;
    boundary = copy;
    openings = other.openings;
    cloneNewOpenings(other);
    v_axis = other.v_axis;
    rotation_point = other.rotation_point;
    rotation_angle = other.rotation_angle;
    read_curves = other.read_curves;
    return *this;
}

GratingComponent::~GratingComponent() {
    delete boundary;
}

double GratingComponent::GetAngle() const {
    return GetDoubleValueAtField(kBarAngle);
}
double GratingComponent::GetBoundaryOffset() const {
    return GetDoubleValueAtField(kBoundaryOffset);
}
void GratingComponent::SetBoundaryOffset(const double& offset) {
    SetDoubleValueAtField(kBoundaryOffset, offset);
}
double GratingComponent::GetBoundaryOffsetOld() const {
    return GetDoubleValueAtField(kBoundaryOffsetOld);
}
void GratingComponent::SetBoundaryOffsetOld(const double& offset) {
    SetDoubleValueAtField(kBoundaryOffsetOld, offset);
}
double GratingComponent::GetCrossDistance() const {
    return GetDoubleValueAtField(kCrossLength);
}
double GratingComponent::GetLoadDistance() const {
    return GetDoubleValueAtField(kLoadWidth);
}
double GratingComponent::GetGratingHeight() const {
    return GetDoubleValueAtField(kHeight);
}
void GratingComponent::SetGratingHeight(const double& height) {
    SetDoubleValueAtField(kHeight, height);
}
double GratingComponent::GetUnitWeight() const {
    return GetDoubleValueAtField(kUnitWeight);
}
int GratingComponent::GetDrawingMode() const {
    return GetIntegerValueAtField(kDrawMode);
}
bool GratingComponent::GetReflectionState() const {
    return GetBoolValueAtField(kReflection);
}
void GratingComponent::SetReflectionState(const bool& state) {
    SetBoolValueAtField(kReflection, state);
}
bool GratingComponent::HasBoundaryBanding() const {
    return !ExistingFieldName(kBoundaryBanding) || GetBoolValueAtField(kBoundaryBanding);
}
void GratingComponent::SetBoundaryBanding(const bool& state) {
    SetBoolValueAtField(kBoundaryBanding, state);
}
bool GratingComponent::HasSecondaryBanding() const {
    return !ExistingFieldName(kSecondaryBanding) || GetBoolValueAtField(kSecondaryBanding);
}
void GratingComponent::SetSecondaryBanding(const bool& state) {
    SetBoolValueAtField(kSecondaryBanding, state);
}
void GratingComponent::SetIsJointDetail(const bool& state) {
    SetBoolValueAtField(kJointDetail, state);
}

void GratingComponent::SetInfoHideBanding(const AcGePoint3dArray& points, int kind) {
    if (points.isEmpty()) return;
    PointListCollection pairs = GetPointArrayCollectionAtField(kHiddenBanding);
    pairs.emplace_back(points, kind);
    SetPointArrayCollectionAtField(kHiddenBanding, pairs);
}

AcGeVector3d GratingComponent::getVdirCrossbar() const {
    AcGeVector3d v = AcGeVector3d::kYAxis;
    return v.rotateBy(GetAngle(), get_v_normal()).normal();
}

AcGeVector3d GratingComponent::getVdirLoadbar() {
    AcGeVector3d v = AcGeVector3d::kXAxis;
    v = v.rotateBy(GetAngle(), get_v_normal()).normal();
    set_v_direct(v);
    return v;
}

void GratingComponent::AddOpeningGrating(AcDbCurve* curve) {
    if (curve != nullptr) openings.append(curve);
}

void GratingComponent::cloneNewOpenings(const GratingComponent& other) {
    new_openings.setLogicalLength(0);
    for (const AcDbCurve* curve : other.new_openings) {
        AcDbCurve* clone = cloneOf(curve);
        if (clone != nullptr) new_opening_clones.emplace_back(clone);
        new_openings.append(clone);
    }
}

void GratingComponent::delete_new_open_grating_list() {
    std::vector<AcDbCurve*> deleted;
    for (AcDbCurve* curve : new_openings) {
        if (curve == nullptr || std::find(deleted.begin(), deleted.end(), curve) != deleted.end()) continue;
        deleted.push_back(curve);
        const auto owned =
            std::find_if(new_opening_clones.begin(), new_opening_clones.end(),
                         [curve](const std::unique_ptr<AcDbCurve>& clone) { return clone.get() == curve; });
        if (owned != new_opening_clones.end()) {
            new_opening_clones.erase(owned);
        } else {
            delete curve;
        }
    }
    new_openings.setLogicalLength(0);
}

Acad::ErrorStatus GratingComponent::dwgOut(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    const CurveFilingKind kind = boundaryKind(boundary);
    filer->writeInt32(static_cast<Adesk::Int32>(kind));
    AcDbDwgFiler* out = filer;
    if (kind == CurveFilingKind::kPolyline) {
        floorarea::writeShortPolyline(AcDbPolyline::cast(boundary), filer);
    } else if (kind == CurveFilingKind::kCircle) {
        floorarea::writeCircle(AcDbCircle::cast(boundary), filer);
    } else if (kind == CurveFilingKind::kEllipse) {
        DbxUtils::WriteEllipse(out, boundary);
    }
    floorarea::writeOpenings(openings, filer);
    filer->writeDouble(rotation_angle);
    filer->writeVector3d(v_axis);
    filer->writePoint3d(rotation_point);
    return filer->filerStatus();
}

Acad::ErrorStatus GratingComponent::dwgIn(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    Adesk::Int32 kind = 0;
    if (filer->readInt32(&kind) == Acad::eOk) {
        const auto replaceBy = [&](AcDbCurve* curve) {
            if (curve == nullptr) return;
            delete boundary;
            boundary = curve;
        };
        switch (static_cast<CurveFilingKind>(kind)) {
            case CurveFilingKind::kPolyline: replaceBy(floorarea::readShortPolyline(filer)); break;
            case CurveFilingKind::kCircle: replaceBy(floorarea::readCircle(filer)); break;
            case CurveFilingKind::kEllipse: replaceBy(floorarea::readEllipse(filer)); break;
            case CurveFilingKind::kNone:
                delete boundary;
                boundary = nullptr;
                break;
            default: break;
        }
    }
    if (filing::good(filer)) floorarea::readOpenings(openings, read_curves, filer);
    if (filing::good(filer)) {
        filer->readDouble(&rotation_angle);
        filer->readVector3d(&v_axis);
        filer->readPoint3d(&rotation_point);
    }
    return filer->filerStatus();
}

int GratingComponent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(kVersion);
}

Acad::ErrorStatus GratingComponent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                  double /*viewUnitSize*/, int /*gripSize*/,
                                                  const AcGeVector3d& viewDirection, int /*flags*/) {
    if (boundary == nullptr) return Acad::eOk;
    const std::unique_ptr<AcDbCurve> outline =
        floorarea::trueOffsetOutline(boundary, GetBoundaryOffset(), rotation_angle, v_axis, rotation_point);
    AcGePlane plane;
    if (outline == nullptr || outline->getPlane(plane) != Acad::eOk) return Acad::eOk;
    for (const AcGePoint3d& p : floorarea::edgeMiddles(outline.get())) {
        addGripPoint(entity, grips, p, viewDirection, kGripEdge, p, true, -1);
    }
    return Acad::eOk;
}

Acad::ErrorStatus GratingComponent::GetStretchPoints(AcGePoint3dArray& points) {
    return boundary == nullptr ? Acad::eOk : boundary->getStretchPoints(points);
}

Acad::ErrorStatus GratingComponent::MoveStretchPointsAt(const AcArray<int>& /*indices*/, const AcGeVector3d& offset) {
    return boundary == nullptr ? Acad::eOk : boundary->transformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus GratingComponent::transformBy(const AcGeMatrix3d& transform) {
    const AcGeMatrix3d lift = floorarea::frameRotation(rotation_angle, v_axis, rotation_point);
    SteelAssemblyComponentData::transformBy(transform);
    if (boundary != nullptr) {
        boundary->transformBy(lift);
        boundary->transformBy(transform);
        DbxUtils::GetInforTransFormForGratingAndDecking(boundary, v_axis, rotation_point, rotation_angle);
    }
    const AcGeMatrix3d flatten = floorarea::frameRotation(-rotation_angle, v_axis, rotation_point);
    if (boundary != nullptr) boundary->transformBy(flatten);
    AcGeVector3d normal = DbxUtils::ProjectVectorToVector(AcGeVector3d::kZAxis, get_v_normal());
    if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
    set_v_normal(normal);
    AcGeVector3d direction = get_v_direct();
    direction.transformBy(flatten);
    SetDoubleValueAtField(kBarAngle, AcGeVector3d::kXAxis.angleTo(direction, normal));
    for (AcDbCurve* opening : openings) {
        if (opening != nullptr) opening->transformBy(transform);
    }
    if (ExistingFieldName(kHiddenBanding)) {
        PointListCollection pairs = GetPointArrayCollectionAtField(kHiddenBanding);
        for (auto& pair : pairs) {
            for (AcGePoint3d& point : pair.first) point.transformBy(transform);
        }
        SetPointArrayCollectionAtField(kHiddenBanding, pairs);
    }
    return Acad::eOk;
}
