#include "host/database/AcCmColor.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"
#include "utility/Internal.h"

namespace {

/// The working drawing's table of that kind, open for the mode; null when it cannot be had.
template <class Table>
utility::Opened<Table> openTable(AcDb::OpenMode mode = AcDb::kForRead) {
    AcDbDatabase* database = utility::workingDatabase();
    Table* table = nullptr;
    if (database == nullptr || database->getSymbolTable(table, mode) != Acad::eOk) return nullptr;
    return utility::Opened<Table>(table);
}

template <class Table>
AcDbObjectId recordId(const CString& name, bool erasedToo = false) {
    const utility::Opened<Table> table = openTable<Table>();
    AcDbObjectId id;
    if (table) table->getAt(name, id, erasedToo);
    return id;
}

/// Appends the id and name of every live record with a name, in table order.
template <class Table>
Acad::ErrorStatus namesAndIds(AcDbObjectIdArray& ids, CStringArray& names) {
    AcDbDatabase* database = utility::workingDatabase();
    if (database == nullptr) return Acad::eNoDatabase;
    Table* opened = nullptr;
    Acad::ErrorStatus status = database->getSymbolTable(opened, AcDb::kForRead);
    if (status != Acad::eOk) return status;
    const utility::Opened<Table> table(opened);
    AcDbSymbolTableIterator* walk = nullptr;
    status = table->newIterator(walk, true, true);
    if (status != Acad::eOk) return status;
    const std::unique_ptr<AcDbSymbolTableIterator> walkGuard(walk);
    for (; !walk->done(); walk->step(true, true)) {
        AcDbSymbolTableRecord* record = nullptr;
        status = walk->getRecord(record, AcDb::kForRead);
        if (status != Acad::eOk) continue;
        const utility::Opened<AcDbSymbolTableRecord> guard(record);
        const ACHAR* name = nullptr;
        status = record->getName(name);
        if (status != Acad::eOk || name == nullptr || name[0] == L'\0') continue;
        AcDbObjectId id;
        walk->getRecordId(id);
        ids.append(id);
        names.Add(name);
    }
    return status;
}

}  // namespace

bool zorvUtils::GetLayerIdFromName(AcDbObjectId& id, const CString& name) {
    const AcDbObjectId found = recordId<AcDbLayerTable>(name);
    if (found.isNull()) return false;
    id = found;
    return true;
}

bool zorvUtils::GetLayerNameFromId(const AcDbObjectId& id, CString& name) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    const ACHAR* text = nullptr;
    if (!layer || layer->getName(text) != Acad::eOk) return false;
    name = text;
    return true;
}

bool zorvUtils::GetLayerColor(const CString& name, AcCmColor& colour) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(recordId<AcDbLayerTable>(name), AcDb::kForRead);
    if (!layer) return false;
    colour = layer->color();
    return true;
}

bool zorvUtils::LockLayer(const CString& name) {
    const utility::Opened<AcDbLayerTable> table = openTable<AcDbLayerTable>();
    if (!table) return false;
    AcDbLayerTableRecord* layer = nullptr;
    if (table->getAt(name, layer, AcDb::kForWrite) == Acad::eOk) {
        if (!layer->isLocked()) layer->setIsLocked(true);
        layer->close();
    }
    return true;
}

bool zorvUtils::LockLayer(const AcDbObjectId& id, bool lock) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
    if (!layer) return false;
    if (layer->isLocked() != lock) layer->setIsLocked(lock);
    return true;
}

Acad::ErrorStatus zorvUtils::FreezeAndMoveToLayer(const CString& layer, const AcDbObjectId& entity) {
    AcDbDatabase* database = utility::workingDatabase();
    if (database == nullptr) return Acad::eNoDatabase;
    AcDbLayerTable* opened = nullptr;
    const Acad::ErrorStatus status = database->getLayerTable(opened, AcDb::kForWrite);
    if (status != Acad::eOk) return status;
    {
        const utility::Opened<AcDbLayerTable> table(opened);
        AcDbLayerTableRecord* record = nullptr;
        if (table->has(layer) && table->getAt(layer, record, AcDb::kForWrite) == Acad::eOk) {
            if (record->isLocked()) record->setIsLocked(false);
            if (!record->isFrozen()) record->setIsFrozen(true);
            record->close();
        }
    }
    AcDbEntityPointer target(entity, AcDb::kForWrite);
    if (!target) return target.openStatus();
    return target->setLayer(layer, true, false);
}

AcDbObjectId zorvUtils::GetLineTypeIdFromName(const CString& name) {
    return recordId<AcDbLinetypeTable>(name);
}

bool zorvUtils::GetObjectIdOfLineType(const CString& name, AcDbObjectId& id) {
    const AcDbObjectId found = recordId<AcDbLinetypeTable>(name, true);
    if (found.isNull()) return false;
    id = found;
    return true;
}

void zorvUtils::createLinetype() {
    AcDbDatabase* database = utility::workingDatabase();
    if (database == nullptr) return;
    database->loadLineTypeFile(L"C*", L"acad.lin");
    database->loadLineTypeFile(L"D*", L"acad.lin");
}

AcDbObjectId zorvUtils::GetDimStyleIdFromName(const CString& name) {
    return recordId<AcDbDimStyleTable>(name);
}

AcDbObjectId zorvUtils::GetTextStyleIdFromName(const CString& name) {
    return recordId<AcDbTextStyleTable>(name);
}

Acad::ErrorStatus zorvUtils::GetDimStyleNamesAndIDs(AcDbObjectIdArray& ids, CStringArray& names) {
    return namesAndIds<AcDbDimStyleTable>(ids, names);
}

Acad::ErrorStatus zorvUtils::GetTextStyleNamesAndIDs(AcDbObjectIdArray& ids, CStringArray& names) {
    return namesAndIds<AcDbTextStyleTable>(ids, names);
}
