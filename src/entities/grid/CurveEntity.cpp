#include <memory>

#include "entities/grid/GridNotices.h"
#include "frame/ClassRegistration.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/entities/VTLCurveEntity.h"

VANTREL_DEFINE_MEMBERS(VTLCurveEntity, AcDbCurve, L"VTLCURVEENTITY",
                       VANTREL_GRID_NOTICE(L"ZORVOMBRIDBXAPP", L"|Product Desc:     Grid System Entity",
                                           L"|Company:          tavrin"))

const Adesk::UInt32 VTLCurveEntity::kCurrentVersionNumber = 1;

VTLCurveEntity::VTLCurveEntity() : store_(std::make_unique<ComponentDataField>()) {}

VTLCurveEntity::VTLCurveEntity(const VTLCurveEntity& other)
    : AcDbCurve(other),
      store_(other.store_ != nullptr ? std::make_unique<ComponentDataField>(*other.store_) : nullptr) {}

VTLCurveEntity& VTLCurveEntity::operator=(const VTLCurveEntity& other) {
    if (this == &other) return *this;
    AcDbCurve::operator=(other);
    store_ = other.store_ != nullptr ? std::make_unique<ComponentDataField>(*other.store_) : nullptr;
    return *this;
}

VTLCurveEntity::~VTLCurveEntity() = default;

Adesk::Boolean VTLCurveEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDbEntity::subWorldDraw(mode);
}

void VTLCurveEntity::subViewportDraw(AcGiViewportDraw* mode) {
    assertReadEnabled();
    AcDbEntity::subViewportDraw(mode);
}

Acad::ErrorStatus VTLCurveEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    store_ = std::make_unique<ComponentDataField>();
    store_->dwgInFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VTLCurveEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeUInt32(kCurrentVersionNumber);
    if (store_ != nullptr) store_->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VTLCurveEntity::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_ != nullptr) store_->DataTransformBy(transform);
    return AcDbEntity::subTransformBy(transform);
}

void VTLCurveEntity::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

Acad::ErrorStatus VTLCurveEntity::subGetGripPoints(AcArray<AcGePoint3d>& /*gripPoints*/, AcDbIntArray& /*osnapModes*/,
                                                   AcDbIntArray& /*geometryIds*/) const {
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus VTLCurveEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

bool VTLCurveEntity::GetBoolDataField(const CString& name) const {
    return store_ != nullptr && store_->GetBoolValueAtField(name);
}

double VTLCurveEntity::GetDoubleDataField(const CString& name) const {
    return store_ != nullptr ? store_->GetDoubleValueAtField(name) : 0.0;
}

int VTLCurveEntity::GetIntegerDataField(const CString& name) const {
    return store_ != nullptr ? store_->GetIntegerValueAtField(name) : 0;
}

CString VTLCurveEntity::GetStringDataField(const CString& name) const {
    return store_ != nullptr ? store_->GetStringValueAtField(name) : CString();
}

void VTLCurveEntity::GetStringArrayAtField(const CString& name, CStringArray& out) const {
    if (store_ != nullptr) store_->GetStringArrayAtField(name, out);
}

AcArray<AcDbObjectId> VTLCurveEntity::GetIdArrayAtField(const CString& name) const {
    return store_ != nullptr ? store_->GetIdArrayAtField(name) : AcArray<AcDbObjectId>();
}

AcArray<double> VTLCurveEntity::GetListValueAtField(const CString& name) const {
    return store_ != nullptr ? store_->GetListValueAtField(name) : AcArray<double>();
}

void VTLCurveEntity::SetBoolDataField(const CString& name, const bool& value) {
    if (store_ != nullptr) store_->SetBoolValueAtField(name, value);
}

void VTLCurveEntity::SetDoubleDataField(const CString& name, const double& value) {
    if (store_ != nullptr) store_->SetDoubleValueAtField(name, value);
}

void VTLCurveEntity::SetIntegerDataField(const CString& name, const int& value) {
    if (store_ != nullptr) store_->SetIntegerValueAtField(name, value);
}

void VTLCurveEntity::SetStringDataField(const CString& name, const CString& value) {
    if (store_ != nullptr) store_->SetStringValueAtField(name, value);
}

void VTLCurveEntity::SetStringArrayAtField(const CString& name, const CStringArray& value) {
    if (store_ != nullptr) store_->SetStringArrayAtField(name, value);
}

void VTLCurveEntity::SetIdArrayAtField(const CString& name, const AcArray<AcDbObjectId>& value) {
    if (store_ != nullptr) store_->SetIdArrayAtField(name, value);
}

void VTLCurveEntity::SetListValueAtField(const CString& name, const AcArray<double>& value) {
    if (store_ != nullptr) store_->SetListValueAtField(name, value);
}
