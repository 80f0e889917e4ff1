// The handrail's fields, ownership, filing and the virtual operations of its assembly data.

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "assemblies/AssemblyKeys.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxDictionary.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kMaxPostSpacingTolerance = 0.0001;
constexpr int kNoIntegerStored = -1;
constexpr int kDefaultPostConnection = 1;

AcDbCurve* cloneOf(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    AcDbCurve* made = AcDbCurve::cast(copy.get());
    if (made != nullptr) static_cast<void>(copy.release());
    return made;
}

/// A new curve of the registered class of that name; null when the name is empty or names no curve class, so
/// that nothing else is ever made from a filed name.
std::unique_ptr<AcDbCurve> makeCurveOfClass(const std::wstring& className) {
    if (className.empty()) return nullptr;
    AcRxDictionary* classes = acrxClassDictionary();
    const AcRxClass* descriptor = classes == nullptr ? nullptr : AcRxClass::cast(classes->at(className.c_str()));
    if (descriptor == nullptr || !descriptor->isDerivedFrom(AcDbCurve::desc())) return nullptr;
    std::unique_ptr<AcRxObject> object(descriptor->create());
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(object.get()));
    if (curve) static_cast<void>(object.release());
    return curve;
}

}  // namespace

SteelHandRailComponent::SteelHandRailComponent() {
    assembly_type = kAssemblyHandRail;
}

SteelHandRailComponent::SteelHandRailComponent(const SteelHandRailComponent& other)
    : SteelAssemblyComponentData(other) {
    copyOwned(other);
}

SteelHandRailComponent& SteelHandRailComponent::operator=(const SteelHandRailComponent& other) {
    if (this == &other) return *this;
    SteelAssemblyComponentData::operator=(other);
    deleteOwned();
    copyOwned(other);
    return *this;
}

SteelHandRailComponent::~SteelHandRailComponent() {
    deleteOwned();
}

void SteelHandRailComponent::copyOwned(const SteelHandRailComponent& other) {
    path_ = cloneOf(other.path_);
    pathOffset_ = other.pathOffset_;
    points_ = other.points_;
    side_ = other.side_;
    transitionOffsets_ = other.transitionOffsets_;
    for (const AcDbCurve* segment : other.segments_) {
        if (AcDbCurve* copy = cloneOf(segment)) segments_.append(copy);
    }
    standardSegments_ = other.standardSegments_;
    for (int i = 0; i < kIdListCount; ++i) idLists_[i] = other.idLists_[i];
    copeGroups_ = other.copeGroups_;
}

void SteelHandRailComponent::deleteOwned() {
    delete path_;
    path_ = nullptr;
    RemoveArrSegment();
}

SteelAssemblyComponentData* SteelHandRailComponent::duplicate() const {
    return new SteelHandRailComponent(*this);
}

void SteelHandRailComponent::set_hand_rail_p_curve(AcDbCurve* curve) {
    // The clone comes first: the argument may be the path held so far.
    AcDbCurve* replacement = cloneOf(curve);
    delete path_;
    path_ = replacement;
}

void SteelHandRailComponent::set_hand_rail_path_offset(AcDbCurve* curve) {
    if (curve != nullptr) pathOffset_ = curve;
}

void SteelHandRailComponent::RemoveArrSegment() {
    for (AcDbCurve* segment : segments_) delete segment;
    segments_.removeAll();
}

void SteelHandRailComponent::RemovePIPStandardArrSegment() {
    for (AcDbCurve* segment : standardSegments_) delete segment;
    standardSegments_.removeAll();
}

AcArray<double> SteelHandRailComponent::doubleList(const CString& key) const {
    AcArray<double> values;
    GetDoubleArrayAtField(key, values);
    return values;
}

int SteelHandRailComponent::get_type_transition() const {
    const int type = GetIntegerValueAtField(handrailkey::kTransition);
    return type == kNoIntegerStored ? kTransitionNone : type;
}

int SteelHandRailComponent::get_type_connection() const {
    const int type = GetIntegerValueAtField(handrailkey::kPostConnection);
    return type == kNoIntegerStored ? kDefaultPostConnection : type;
}

void SteelHandRailComponent::set_end_point(const AcGePoint3d& point) {
    SteelAssemblyComponentData::set_end_point(point);
    const AcGeVector3d direction = (end_point - start_point).normal();
    const AcGeVector3d side = direction.perpVector();
    set_v_normal(direction.crossProduct(side));
    set_v_direct(direction);
    set_v_side(side);
    set_length(start_point.distanceTo(end_point));
}

bool SteelHandRailComponent::Equal(SteelAssemblyComponentData* other) {
    if (other == nullptr || typeid(*other) != typeid(SteelHandRailComponent)) return false;
    const auto& rail = static_cast<const SteelHandRailComponent&>(*other);
    if (get_handrail_height() != rail.get_handrail_height()) return false;
    if (std::fabs(GetDoubleValueAtField(handrailkey::kMaxPostSpacing) -
                  rail.GetDoubleValueAtField(handrailkey::kMaxPostSpacing)) > kMaxPostSpacingTolerance) {
        return false;
    }
    if (is_on_grab_bar() != rail.is_on_grab_bar() || is_on_filler_rod() != rail.is_on_filler_rod() ||
        is_on_kick_plate() != rail.is_on_kick_plate()) {
        return false;
    }
    if (get_list_distance_rail() != rail.get_list_distance_rail()) return false;
    return SteelAssemblyComponentData::Equal(other);
}

Acad::ErrorStatus SteelHandRailComponent::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    filer->writeVector3d(side_);
    if (path_ == nullptr) return filer->filerStatus();
    filer->writeString(std::wstring(path_->isA()->name()));
    if (auto* polyline = AcDb3dPolyline::cast(path_)) {
        DbxUtils::writePolyLine3d(polyline, filer);
        return filer->filerStatus();
    }
    if ((status = path_->dwgOutFields(filer)) != Acad::eOk) return status;
    return filer->filerStatus();
}

Acad::ErrorStatus SteelHandRailComponent::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    if ((status = filer->readVector3d(&side_)) != Acad::eOk) return status;

    std::wstring className;
    if (!filer->atEndOfRecord() && (status = filer->readString(className)) != Acad::eOk) return status;
    std::unique_ptr<AcDbCurve> curve = makeCurveOfClass(className);
    if (curve == nullptr) {
        delete path_;
        path_ = nullptr;
        return Acad::eOk;
    }
    if (filer->filerType() == AcDb::kIdXlateFiler) return Acad::eOk;

    if (auto* polyline = AcDb3dPolyline::cast(curve.get())) {
        DbxUtils::readPolyLine3d(polyline, filer);
        status = filer->filerStatus();
    } else {
        status = curve->dwgInFields(filer);
    }
    delete path_;
    path_ = curve.release();
    return status;
}

int SteelHandRailComponent::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int SteelHandRailComponent::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus SteelHandRailComponent::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                        double /*viewUnitSize*/, int /*gripSize*/,
                                                        const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

Acad::ErrorStatus SteelHandRailComponent::GetStretchPoints(AcGePoint3dArray& points) {
    return path_ == nullptr ? Acad::eOk : path_->getStretchPoints(points);
}

Acad::ErrorStatus SteelHandRailComponent::MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) {
    return path_ == nullptr ? Acad::eOk : path_->moveStretchPointsAt(indices, offset);
}

bool SteelHandRailComponent::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

Acad::ErrorStatus SteelHandRailComponent::transformBy(const AcGeMatrix3d& transform) {
    SteelAssemblyComponentData::transformBy(transform);
    if (path_ != nullptr) path_->transformBy(transform);
    return Acad::eOk;
}
