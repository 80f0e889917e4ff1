#include "vantrel/entities/StructureDim.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"

VANTREL_DEFINE_MEMBERS(StructureDim, AcDbDimension, L"STRUCTUREDIM", vantrel::drawing::kNoticeB)

namespace {

const CString kComponent(L"COMP");

}  // namespace

StructureDim::StructureDim() : store_(std::make_unique<ComponentDataField>()) {}

StructureDim::~StructureDim() = default;

AcDbObjectId StructureDim::GetComponentId() const {
    assertReadEnabled();
    return vantrel::drawing::valueOr(store_, &ComponentDataField::GetObjectIdAtField, kComponent, AcDbObjectId::kNull);
}
void StructureDim::SetComponentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    vantrel::drawing::assign(store_, &ComponentDataField::SetObjectIdAtField, kComponent, id);
}

// Drawing, explode, list and transform are those of a plain entity, not of a dimension.
Adesk::Boolean StructureDim::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return AcDbEntity::subWorldDraw(mode);
}

Acad::ErrorStatus StructureDim::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    status = vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

Acad::ErrorStatus StructureDim::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    status = filer->writeUInt32(kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureDim::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    if (store_) store_->DataTransformBy(transform);
    return AcDbEntity::subTransformBy(transform);
}

Acad::ErrorStatus StructureDim::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void StructureDim::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

Acad::ErrorStatus StructureDim::subGetOsnapPoints(AcDb::OsnapMode /*mode*/, int /*marker*/,
                                                  const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                  const AcGeMatrix3d& /*viewTransform*/,
                                                  AcArray<AcGePoint3d>& /*snapPoints*/, AcDbIntArray& /*geometryIds*/,
                                                  const AcGeMatrix3d& /*insertionTransform*/) const {
    return Acad::eOk;
}
