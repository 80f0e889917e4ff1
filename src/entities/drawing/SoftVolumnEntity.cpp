/*
 * Adds a source object id, a type and a name to a solid, keeping all three in a keyed store.
 * Accessors assert the open mode and then read or write that store through shared helpers. Filing
 * writes the base entity's data first and the store after it, and reading builds a fresh store in
 * the same order.
 */
#include "vantrel/entities/SoftVolumnEntity.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

// The module never calls `rxInit` of this class, so `desc` stays null.
VANTREL_DEFINE_MEMBERS(SoftVolumnEntity, AcDb3dSolid, L"SOFTVOLUMNENTITY", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

// Saved records are looked up by these exact strings, so they must not change.
const CString kOriginal(L"ID_ORG");
const CString kType(L"VOLTYPE");
const CString kName(L"VOLNAME");

}  // namespace

// Without this store the setters would drop their values silently.
SoftVolumnEntity::SoftVolumnEntity() : store_(std::make_unique<ComponentDataField>()) {}

SoftVolumnEntity::~SoftVolumnEntity() = default;

AcDbObjectId SoftVolumnEntity::GetOrginalObject() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kOriginal, AcDbObjectId::kNull);
}
void SoftVolumnEntity::SetOrginalObject(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kOriginal, id);
}
int SoftVolumnEntity::GetType() const {
    assertReadEnabled();
    // -1 marks a volume without a store, which keeps it apart from a type of 0.
    return valueOr(store_, &Store::GetIntegerValueAtField, kType, -1);
}
void SoftVolumnEntity::SetType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kType, type);
}
CString SoftVolumnEntity::GetVolumeName() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kName, CString());
}
void SoftVolumnEntity::SetVolumeName(const CString& name) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kName, name);
}

// Stops at the first error, leaving the present store untouched if the entity data cannot be read.
Acad::ErrorStatus SoftVolumnEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

// Must call the same base method and keep the same order as dwgInFields, since the records follow
// one another without markers.
Acad::ErrorStatus SoftVolumnEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}
