#include "vantrel/entities/StructureTag.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcGiWorldDraw.h"

VANTREL_DEFINE_MEMBERS(StructureTag, AcDbEntity, L"STRUCTURETAG", vantrel::drawing::kNoticeB)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

const CString kLabel(L"LB");
const CString kOrigin(L"ORIGIN");
const CString kEnd(L"END");
const CString kRadius(L"RAD");
const CString kTextHeight(L"TH");
const CString kType(L"TYP");
const CString kComponent(L"COMP");

}  // namespace

StructureTag::StructureTag() : store_(std::make_unique<ComponentDataField>()) {}

StructureTag::~StructureTag() = default;

CString StructureTag::GetLabel() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kLabel, CString());
}
void StructureTag::SetLabel(const CString& label) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kLabel, label);
}
AcGePoint3d StructureTag::GetOrigin() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kOrigin, AcGePoint3d::kOrigin);
}
void StructureTag::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kOrigin, origin);
}
AcGePoint3d StructureTag::GetEndPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kEnd, AcGePoint3d::kOrigin);
}
void StructureTag::SetEndpoint(const AcGePoint3d& end) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kEnd, end);
}
double StructureTag::GetRadius() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kRadius, 0.0);
}
void StructureTag::SetRadius(double radius) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kRadius, radius);
}
double StructureTag::GetTextHeight() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kTextHeight, 0.0);
}
void StructureTag::SetTextHeight(double height) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kTextHeight, height);
}
int StructureTag::GetType() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kType, -1);
}
void StructureTag::SetType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kType, type);
}
AcDbObjectId StructureTag::GetComponentId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kComponent, AcDbObjectId::kNull);
}
void StructureTag::SetComponentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kComponent, id);
}

Adesk::Boolean StructureTag::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode == nullptr) return AcDbEntity::subWorldDraw(mode);
    const AcGePoint3d origin = GetOrigin();
    const AcGePoint3d end = GetEndPoint();
    const double radius = GetRadius();
    // Coinciding points give the zero direction, and the balloon then sits on the end point.
    const AcGePoint3d center = end + (end - origin).normal() * radius;

    AcDbMText label;
    label.setLocation(center);
    label.setAttachment(AcDbMText::kMiddleCenter);
    label.setNormal(AcGeVector3d::kZAxis);
    label.setBackgroundFill(false);
    label.setUseBackgroundColor(false);
    label.setContents(GetLabel().GetString());
    label.setTextHeight(GetTextHeight());
    label.setColorIndex(colorIndex());
    label.worldDraw(mode);

    AcDbLine(origin, end).worldDraw(mode);
    AcDbCircle(center, AcGeVector3d::kZAxis, radius).worldDraw(mode);
    return AcDbEntity::subWorldDraw(mode);
}

Acad::ErrorStatus StructureTag::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    status = vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureTag::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    status = filer->writeUInt32(kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureTag::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    return Acad::eOk;
}

Acad::ErrorStatus StructureTag::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void StructureTag::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

Acad::ErrorStatus StructureTag::subGetOsnapPoints(AcDb::OsnapMode /*mode*/, int /*marker*/,
                                                  const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                  const AcGeMatrix3d& /*viewTransform*/,
                                                  AcArray<AcGePoint3d>& /*snapPoints*/, AcDbIntArray& /*geometryIds*/,
                                                  const AcGeMatrix3d& /*insertionTransform*/) const {
    return Acad::eOk;
}
