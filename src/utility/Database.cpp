#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockReference.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/runtime/AcRxClass.h"
#include "utility/Internal.h"

namespace {

/// Appends the entity to the named block of the drawing; the entity stays open. Null on failure.
AcDbObjectId appendToBlock(AcDbDatabase* database, AcDbEntity* entity, const ACHAR* blockName) {
    if (database == nullptr || entity == nullptr) return {};
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return {};
    const utility::Opened<AcDbBlockTable> tableGuard(table);
    AcDbBlockTableRecord* block = nullptr;
    if (table->getAt(blockName, block, AcDb::kForWrite) != Acad::eOk) return {};
    const utility::Opened<AcDbBlockTableRecord> blockGuard(block);
    AcDbObjectId id;
    if (block->appendAcDbEntity(id, entity) != Acad::eOk) return {};
    return id;
}

template <class Action>
void forEachEntity(const AcDbObjectIdArray& ids, Action action) {
    for (const AcDbObjectId& id : ids) {
        AcDbEntityPointer entity(id, AcDb::kForWrite);
        if (entity) action(*entity);
    }
}

void showOrHide(AcDbEntity& entity, bool show) {
    entity.setVisibility(show ? AcDb::kVisible : AcDb::kInvisible, true);
}

}  // namespace

AcDbDatabase* utility::workingDatabase() {
    return acdbHostApplicationServices()->workingDatabase();
}

AcDbObjectId zorvUtils::AppendEntityToDB(AcDbEntity* entity) {
    const AcDbObjectId id = appendToBlock(utility::workingDatabase(), entity, L"*Model_Space");
    if (!id.isNull()) entity->close();
    return id;
}

AcDbObjectId utility::AppendEntityToModelSpace(AcDbEntity* entity) {
    return zorvUtils::AppendEntityToDB(entity);
}

AcDbObjectId zorvUtils::AddToPaperSpace(AcDbDatabase* database, AcDbEntity* entity, bool keepOpen) {
    const AcDbObjectId id = appendToBlock(database, entity, L"*Paper_Space");
    if (!id.isNull() && !keepOpen) entity->close();
    return id;
}

bool zorvUtils::DeleteEntities(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        if (object) object->erase();
    }
    return true;
}

void zorvUtils::DeleteObjects(AcDbObjectIdArray ids) {
    DeleteEntities(ids);
}

void zorvUtils::MoveEntities(const AcDbObjectIdArray& ids, const AcGeVector3d& offset) {
    const AcGeMatrix3d move = AcGeMatrix3d::translation(offset);
    forEachEntity(ids, [&](AcDbEntity& entity) { entity.transformBy(move); });
}

bool zorvUtils::ShowHideObjects(const AcDbObjectIdArray& ids, bool show) {
    forEachEntity(ids, [&](AcDbEntity& entity) { showOrHide(entity, show); });
    return true;
}

bool zorvUtils::ShowHideOneObject(const AcDbObjectId& id, bool show) {
    return ShowHideObjects({id}, show);
}

bool zorvUtils::GetObjectIdsOnlyForThisObject(AcDbObjectIdArray& ids, const CString& className) {
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
        if (object && className.CompareNoCase(object->isA()->name()) == 0) kept.append(id);
    }
    ids = kept;
    return !ids.isEmpty();
}

bool zorvUtils::GetBlockReferenceObjectId(AcDbDatabase* database, const CString& blockName, AcDbObjectId& id) {
    if (database == nullptr) return false;
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const utility::Opened<AcDbBlockTable> tableGuard(table);
    AcDbBlockTableRecord* paper = nullptr;
    if (table->getAt(L"*Paper_Space", paper, AcDb::kForRead) != Acad::eOk) return false;
    const utility::Opened<AcDbBlockTableRecord> paperGuard(paper);
    AcDbBlockTableRecordIterator* walk = nullptr;
    if (paper->newIterator(walk) != Acad::eOk) return false;
    const std::unique_ptr<AcDbBlockTableRecordIterator> walkGuard(walk);
    for (; !walk->done(); walk->step()) {
        AcDbObjectId entityId;
        walk->getEntityId(entityId);
        AcDbObjectPointer<AcDbBlockReference> reference(entityId, AcDb::kForRead);
        if (!reference || reference->isA() != AcDbBlockReference::desc()) continue;
        AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
        const ACHAR* name = nullptr;
        if (!block || block->getName(name) != Acad::eOk || blockName.CompareNoCase(name) != 0) continue;
        id = entityId;
        return true;
    }
    return false;
}
