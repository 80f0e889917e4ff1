#include "vantrel/entities/StructureClashEntity.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

VANTREL_DEFINE_MEMBERS(StructureClashEntity, AcDb3dSolid, L"STRUCTURECLASHENTITY", vantrel::drawing::kNoticeB)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

const CString kHandle1(L"ID1");
const CString kHandle2(L"ID2");
const CString kHandleXref(L"HANDLE");
const CString kLevel(L"LEVEL");
const CString kNote(L"NOTE");

}  // namespace

StructureClashEntity::StructureClashEntity() : store_(std::make_unique<ComponentDataField>()) {}

StructureClashEntity::~StructureClashEntity() = default;

AcGePoint3d StructureClashEntity::GetCenterPoint() const {
    assertReadEnabled();
    return center_;
}
void StructureClashEntity::SetCenterPoint(const AcGePoint3d& center) {
    assertWriteEnabled();
    center_ = center;
}
int StructureClashEntity::GetStatus() const {
    assertReadEnabled();
    return status_;
}
void StructureClashEntity::SetStatus(const int& status) {
    assertWriteEnabled();
    status_ = status;
}
double StructureClashEntity::GetRadius() const {
    assertReadEnabled();
    return radius_;
}
void StructureClashEntity::SetRadius(const double& radius) {
    assertWriteEnabled();
    radius_ = radius;
}
CString StructureClashEntity::GetDescription1() const {
    assertReadEnabled();
    return description1_;
}
void StructureClashEntity::SetDescription1(const CString& description) {
    assertWriteEnabled();
    description1_ = description;
}
CString StructureClashEntity::GetDescription2() const {
    assertReadEnabled();
    return description2_;
}
void StructureClashEntity::SetDescription2(const CString& description) {
    assertWriteEnabled();
    description2_ = description;
}

CString StructureClashEntity::GetComponentHandle1() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kHandle1, CString());
}
void StructureClashEntity::SetComponentHandle1(const CString& handle) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kHandle1, handle);
}
CString StructureClashEntity::GetComponentHandle2() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kHandle2, CString());
}
void StructureClashEntity::SetComponentHandle2(const CString& handle) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kHandle2, handle);
}
CString StructureClashEntity::GetHandleXref() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kHandleXref, CString());
}
void StructureClashEntity::SetHandleXref(const CString& handle) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kHandleXref, handle);
}
int StructureClashEntity::GetLevel() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kLevel, 0);
}
void StructureClashEntity::SetLevel(const int& level) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kLevel, level);
}
CString StructureClashEntity::GetNote() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kNote, CString());
}
void StructureClashEntity::SetNote(const CString& note) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kNote, note);
}

Adesk::Boolean StructureClashEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDb3dSolid::subWorldDraw(mode);
}

Acad::ErrorStatus StructureClashEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    status = vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    Adesk::UInt32 storedStatus = 0;
    filer->readPoint3d(&center_);
    if (filer->readUInt32(&storedStatus) == Acad::eOk) status_ = static_cast<Adesk::Int32>(storedStatus);
    filer->readDouble(&radius_);
    std::wstring description;
    if (filer->readString(description) == Acad::eOk) description1_ = CString(description.c_str());
    if (filer->readString(description) == Acad::eOk) description2_ = CString(description.c_str());
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureClashEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status == Acad::eOk) status = filer->writeUInt32(kCurrentVersionNumber);
    if (status == Acad::eOk) status = filer->writePoint3d(center_);
    if (status == Acad::eOk) status = filer->writeUInt32(static_cast<Adesk::UInt32>(status_));
    if (status == Acad::eOk) status = filer->writeDouble(radius_);
    if (status != Acad::eOk) return status;
    filer->writeString(description1_.GetString());
    filer->writeString(description2_.GetString());
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureClashEntity::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void StructureClashEntity::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

Acad::ErrorStatus StructureClashEntity::subGetOsnapPoints(
    AcDb::OsnapMode mode, int /*marker*/, const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
    const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& /*geometryIds*/,
    const AcGeMatrix3d& /*insertionTransform*/) const {
    if (mode == AcDb::kOsModeCen) snapPoints.append(center_);
    return Acad::eOk;
}
