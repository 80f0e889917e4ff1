#include "host/database/tables/AcDbBlockReference.h"

#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGeMatrix3d.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, 0, 0, 0, INSERT, nullptr)
HOST_REGISTER_CLASS(AcDbBlockReference);

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : position_(position), block_(block) {}

AcGePoint3d AcDbBlockReference::position() const {
    assertReadEnabled();
    return position_;
}

void AcDbBlockReference::setPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    position_ = position;
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
    assertReadEnabled();
    return block_;
}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    block_ = block;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& transform) {
    position_ = transform * position_;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writePoint3d(position_);
    filer->writeHardPointerId(block_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    AcGePoint3d position;
    AcDbHardPointerId block;
    filer->readPoint3d(&position);
    filer->readHardPointerId(&block);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    position_ = position;
    block_ = block;
    return Acad::eOk;
}
