#include <algorithm>
#include <memory>

#include "entities/dimension/SteelNotice.h"
#include "frame/ClassRegistration.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxDictionary.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

VANTREL_DEFINE_MEMBERS(StructureFeature, AcDbEntity, L"STRUCTUREFEATURE", vantrel::kSteelProxyNotice)

namespace {

const CString kOffsetBoundary(L"FEATURE_OFFSET_BOUNDARY");
// Stored drawings spell these two keys as they stand.
const CString kOpenDepth(L"F_DEPTH_CUTTNG");
const CString kRegionProject(L"F_NORMAL_CUTING");
const CString kOpenMode(L"FEATURE_OPEN_BY_MODE");
const CString kOpenRegionType(L"F_OPEN_REGION_TYPE");
const CString kOpeningSolid(L"FEATURE_SHAPE_CUTTING");
const CString kOpenedMember(L"FEATURE_STEEL_OPENED");
constexpr const wchar_t* k3dPolylineClass = L"AcDb3dPolyline";

/// With more than one curve, a feature of this open mode leaves its last curve undrawn.
constexpr int kOpenModeLastCurveHidden = 1;

bool contains(const AcArray<AcDbCurve*>& curves, const AcDbCurve* curve) {
    return std::find(curves.begin(), curves.end(), curve) != curves.end();
}

bool skipsCurves(const AcDbDwgFiler* filer) {
    const AcDb::FilerType type = filer->filerType();
    return type == AcDb::kIdXlateFiler || type == AcDb::kWblockCloneFiler;
}

/// A new curve of the named class, read from the filer; null when the name is no curve class or the read failed.
/// `known` becomes false when the name is no curve class the host can create.
std::unique_ptr<AcDbCurve> readCurve(const std::wstring& className, AcDbDwgFiler* filer, bool& known) {
    known = true;
    if (className == k3dPolylineClass) {
        auto polyline = std::make_unique<AcDb3dPolyline>();
        DbxUtils::readPolyLine3d(polyline.get(), filer);
        if (filer->filerStatus() != Acad::eOk) return nullptr;
        return polyline;
    }
    AcRxDictionary* classes = acrxClassDictionary();
    const AcRxClass* descriptor = classes == nullptr ? nullptr : AcRxClass::cast(classes->at(className.c_str()));
    std::unique_ptr<AcRxObject> object(descriptor == nullptr ? nullptr : descriptor->create());
    std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(object.get()));
    if (curve == nullptr) {
        known = false;
        return nullptr;
    }
    static_cast<void>(object.release());
    if (curve->dwgInFields(filer) != Acad::eOk) return nullptr;
    return curve;
}

}  // namespace

StructureFeature::StructureFeature() : store_(std::make_unique<ComponentDataField>()) {}

StructureFeature::StructureFeature(ComponentDataField* store, const AcArray<AcDbCurve*>& curves) {
    if (store == nullptr || curves.isEmpty()) return;
    store_.reset(store);
    for (AcDbCurve* curve : curves) curves_.append(curve);
}

StructureFeature::~StructureFeature() {
    deleteCurvesNotIn({});
}

void StructureFeature::deleteCurvesNotIn(const AcArray<AcDbCurve*>& kept) {
    AcArray<AcDbCurve*> deleted;
    for (AcDbCurve* curve : curves_) {
        // A list may hold a pointer twice; it is deleted once.
        if (curve == nullptr || contains(kept, curve) || contains(deleted, curve)) continue;
        deleted.append(curve);
        delete curve;
    }
    curves_.setLogicalLength(0);
}

void StructureFeature::ChangeSteelFeatureData(ComponentDataField* store) {
    assertWriteEnabled();
    if (store == store_.get()) return;
    store_.reset(store);
}

ComponentDataField* StructureFeature::get_steel_feature_data_for_read() const {
    assertReadEnabled();
    return store_.get();
}

ComponentDataField* StructureFeature::get_steel_feature_data_for_write() {
    assertWriteEnabled();
    return store_.get();
}

double StructureFeature::GetOffsetBoundary() const {
    assertReadEnabled();
    return store_ ? store_->GetDoubleValueAtField(kOffsetBoundary) : 0.0;
}
void StructureFeature::SetOffsetBoundary(const double& offset) {
    assertWriteEnabled();
    if (store_) store_->SetDoubleValueAtField(kOffsetBoundary, offset);
}
double StructureFeature::GetOpenDepth() const {
    assertReadEnabled();
    return store_ ? store_->GetDoubleValueAtField(kOpenDepth) : 0.0;
}
void StructureFeature::SetOpenDepth(const double& depth) {
    assertWriteEnabled();
    if (store_) store_->SetDoubleValueAtField(kOpenDepth, depth);
}
int StructureFeature::GetOpenMode() const {
    assertReadEnabled();
    return store_ ? store_->GetIntegerValueAtField(kOpenMode) : -1;
}
void StructureFeature::SetOpenMode(const int& mode) {
    assertWriteEnabled();
    if (store_) store_->SetIntegerValueAtField(kOpenMode, mode);
}
int StructureFeature::GetOpenRegionType() const {
    assertReadEnabled();
    return store_ ? store_->GetIntegerValueAtField(kOpenRegionType) : -1;
}
void StructureFeature::SetOpenRegionType(const int& type) {
    assertWriteEnabled();
    if (store_) store_->SetIntegerValueAtField(kOpenRegionType, type);
}
AcDbObjectId StructureFeature::GetOpenningSolidId() const {
    assertReadEnabled();
    return store_ ? store_->GetObjectIdAtField(kOpeningSolid) : AcDbObjectId::kNull;
}
void StructureFeature::SetOpenningSolidId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (store_) store_->SetObjectIdAtField(kOpeningSolid, id);
}
AcDbObjectId StructureFeature::GetParentId() const {
    assertReadEnabled();
    return store_ ? store_->GetObjectIdAtField(kOpenedMember) : AcDbObjectId::kNull;
}
void StructureFeature::SetParentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    if (store_) store_->SetObjectIdAtField(kOpenedMember, id);
}
AcGeVector3d StructureFeature::GetRegionProject() const {
    assertReadEnabled();
    return store_ ? store_->GetVector3dAtField(kRegionProject) : AcGeVector3d();
}
void StructureFeature::SetRegionProject(const AcGeVector3d& direction) {
    assertWriteEnabled();
    if (store_) store_->SetVector3dAtField(kRegionProject, direction);
}

void StructureFeature::AddCurveFeature(AcDbCurve* curve) {
    assertWriteEnabled();
    if (curve == nullptr || contains(curves_, curve)) return;
    curves_.append(curve);
}

void StructureFeature::SetListCurFeature(AcArray<AcDbCurve*> curves) {
    assertWriteEnabled();
    deleteCurvesNotIn(curves);
    for (AcDbCurve* curve : curves) curves_.append(curve);
}

AcArray<AcDbCurve*> StructureFeature::GetListCurFeature() const {
    assertReadEnabled();
    return curves_;
}

AcRxObject* StructureFeature::clone() const {
    assertReadEnabled();
    if (!store_) return nullptr;
    auto copy = std::make_unique<StructureFeature>();
    *copy->store_ = *store_;
    for (const AcDbCurve* curve : curves_) {
        if (curve == nullptr) continue;
        std::unique_ptr<AcRxObject> object(curve->clone());
        if (auto* cloned = AcDbCurve::cast(object.get())) {
            static_cast<void>(object.release());
            copy->curves_.append(cloned);
        }
    }
    return copy.release();
}

Adesk::Boolean StructureFeature::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    AcDbEntity::subWorldDraw(mode);
    if (!gbFeatureToggle || !store_ || curves_.isEmpty() || mode == nullptr) return true;
    int drawn = curves_.length();
    if (GetOpenMode() == kOpenModeLastCurveHidden && drawn > 1) --drawn;
    for (int i = 0; i < drawn; ++i) {
        if (curves_[i] != nullptr) curves_[i]->worldDraw(mode);
    }
    return true;
}

Acad::ErrorStatus StructureFeature::readCurves(AcDbDwgFiler* filer) {
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    if (skipsCurves(filer)) return filer->filerStatus();
    deleteCurvesNotIn({});
    std::wstring className;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        if (filer->readString(className) != Acad::eOk) break;
        bool known = true;
        std::unique_ptr<AcDbCurve> curve = readCurve(className, filer, known);
        // The record of a class the host cannot make as a curve cannot be skipped: the rest stays unread.
        if (!known) return Acad::eMakeMeProxy;
        if (curve) curves_.append(curve.release());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus StructureFeature::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (filer == nullptr || AcDbEntity::dwgInFields(filer) != Acad::eOk) return Acad::eFilerError;
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    store_ = std::make_unique<ComponentDataField>();
    if (store_->dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
    return readCurves(filer);
}

Acad::ErrorStatus StructureFeature::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (filer == nullptr) return Acad::eFilerError;
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeUInt32(kCurrentVersionNumber);
    // A record always holds a store, so a feature without one files an empty store.
    if (store_) {
        store_->dwgOutFields(filer);
    } else {
        ComponentDataField().dwgOutFields(filer);
    }
    AcArray<AcDbCurve*> filed;
    for (AcDbCurve* curve : curves_) {
        if (curve != nullptr) filed.append(curve);
    }
    filer->writeInt32(filed.length());
    if (skipsCurves(filer)) return filer->filerStatus();
    for (AcDbCurve* curve : filed) {
        filer->writeString(curve->isA()->name());
        if (auto* polyline = AcDb3dPolyline::cast(curve)) {
            DbxUtils::writePolyLine3d(polyline, filer);
        } else {
            curve->dwgOutFields(filer);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus StructureFeature::subErase(Adesk::Boolean erasing) {
    assertWriteEnabled();
    return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus StructureFeature::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (!store_) return Acad::eOk;
    store_->DataTransformBy(transform);
    for (AcDbCurve* curve : curves_) {
        if (curve != nullptr) curve->transformBy(transform);
    }
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}
