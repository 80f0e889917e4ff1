#include "vantrel/entities/StructureView.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

VANTREL_DEFINE_MEMBERS(StructureView, AcDbEntity, L"STRUCTUREVIEW", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

const CString kViewType(L"VW");
const CString kOption(L"OP");
const CString kScale(L"SCL");
const CString kViewport(L"VPID");
const CString kComponents(L"COMPS");
const CString kEntities(L"ENTS");
const CString kModifyIds(L"MODS");

}  // namespace

StructureView::StructureView() : store_(std::make_unique<ComponentDataField>()) {}

StructureView::~StructureView() = default;

int StructureView::GetViewType() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kViewType, -1);
}
void StructureView::SetViewType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kViewType, type);
}
int StructureView::GetOption() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kOption, -1);
}
void StructureView::SetOption(const int& option) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kOption, option);
}
double StructureView::GetScale() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kScale, 1.0);
}
void StructureView::SetScale(const double& scale) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kScale, scale);
}
AcDbObjectId StructureView::GetViewPortId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kViewport, AcDbObjectId::kNull);
}
void StructureView::SetViewPortId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kViewport, id);
}
AcArray<AcDbObjectId> StructureView::GetComponentIds() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIdArrayAtField, kComponents, AcArray<AcDbObjectId>());
}
void StructureView::SetComponentIds(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    assign(store_, &Store::SetIdArrayAtField, kComponents, ids);
}
AcArray<AcDbObjectId> StructureView::GetEntityIds() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIdArrayAtField, kEntities, AcArray<AcDbObjectId>());
}
void StructureView::SetEntityIds(const AcArray<AcDbObjectId>& ids) {
    assertWriteEnabled();
    assign(store_, &Store::SetIdArrayAtField, kEntities, ids);
}
void StructureView::GetComponenttModifyIds(CStringArray& stamps) const {
    assertReadEnabled();
    if (store_) store_->GetStringArrayAtField(kModifyIds, stamps);
}
void StructureView::SetComponentModifyIds(const CStringArray& stamps) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringArrayAtField, kModifyIds, stamps);
}

Adesk::Boolean StructureView::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDbEntity::subWorldDraw(mode);
}

Acad::ErrorStatus StructureView::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureView::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureView::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}
