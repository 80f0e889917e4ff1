#include "host/database/tables/AcDbBlockTable.h"

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, 0, 0, 0, BLOCK_RECORD, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, 0, 0, 0, BLOCK_TABLE, nullptr)
HOST_REGISTER_CLASS(AcDbBlockTableRecord);
HOST_REGISTER_CLASS(AcDbBlockTable);

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    if (entity == nullptr) return Acad::eNullEntityPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
    AcDbObjectId added;
    if (const Acad::ErrorStatus status = host::addOwnedObject(*this, entity, added); status != Acad::eOk) {
        return status;
    }
    entities_.push_back(added);
    id = added;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
    assertReadEnabled();
    iterator = new AcDbBlockTableRecordIterator(entities_, atBeginning, skipDeleted);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
    assertReadEnabled();
    return !layout_.isNull();
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const {
    assertReadEnabled();
    return layout_;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    layout_ = id;
    return Acad::eOk;
}

// Erased entities are not saved, as their objects are not.
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    filer->writeSoftPointerId(layout_);
    const auto live = std::count_if(entities_.begin(), entities_.end(), [](AcDbObjectId id) { return !id.isErased(); });
    filer->writeInt32(static_cast<Adesk::Int32>(live));
    for (const AcDbObjectId id : entities_) {
        if (!id.isErased()) filer->writeHardOwnershipId(id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    AcDbSoftPointerId layout;
    Adesk::Int32 count = 0;
    if (filer->readSoftPointerId(&layout) != Acad::eOk || filer->readInt32(&count) != Acad::eOk) {
        return filer->filerStatus();
    }
    std::vector<AcDbObjectId> entities;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) != Acad::eOk) return filer->filerStatus();
        if (!id.isNull()) entities.push_back(id);
    }
    layout_ = layout;
    entities_ = std::move(entities);
    return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> entities, bool atBeginning,
                                                           bool skipDeleted)
    : entities_(std::move(entities)) {
    start(atBeginning, skipDeleted);
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    index_ = atBeginning ? 0 : static_cast<int>(entities_.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const {
    return index_ < 0 || index_ >= static_cast<int>(entities_.size());
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    if (done()) return;
    index_ += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

void AcDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted) {
    while (skipDeleted && !done() && entities_[index_].isErased()) index_ += forward ? 1 : -1;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = entities_[index_];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    entity = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(entity, entities_[index_], mode, openErasedEntity);
}
