#include "vantrel/entities/StructureSection.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

VANTREL_DEFINE_MEMBERS(StructureSection, AcDbEntity, L"STRUCTURESECTION", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

const CString kOrigin(L"ORIGIN");
const CString kEnd(L"END");
const CString kView(L"VID");

}  // namespace

StructureSection::StructureSection() : store_(std::make_unique<ComponentDataField>()) {}

StructureSection::~StructureSection() = default;

AcGePoint3d StructureSection::GetOrigin() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kOrigin, AcGePoint3d::kOrigin);
}
void StructureSection::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kOrigin, origin);
}
AcGePoint3d StructureSection::GetEndPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kEnd, AcGePoint3d::kOrigin);
}
void StructureSection::SetEndpoint(const AcGePoint3d& end) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kEnd, end);
}
AcDbObjectId StructureSection::GetRepresentationViewId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kView, AcDbObjectId::kNull);
}
void StructureSection::SetRepresentationViewId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kView, id);
}

Adesk::Boolean StructureSection::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDbEntity::subWorldDraw(mode);
}

Acad::ErrorStatus StructureSection::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureSection::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureSection::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}
