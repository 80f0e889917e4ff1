#include "RecordDrawing.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbEntity.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/system/Guid.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

AcDbDatabase* workingDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services == nullptr ? nullptr : services->workingDatabase();
}

bool isCopyOrClone(AcDb::FilerType type) {
    return type == AcDb::kCopyFiler || type == AcDb::kIdXlateFiler || type == AcDb::kDeepCloneFiler ||
           type == AcDb::kWblockCloneFiler;
}

/// The layer table of the working drawing, open for write; null when there is none.
AcDbLayerTable* openLayerTable() {
    AcDbDatabase* database = workingDatabase();
    AcDbLayerTable* table = nullptr;
    if (database == nullptr || database->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return nullptr;
    return table;
}

/// Adds a new layer record; the record is closed, or deleted when the table refused it.
void addLayer(AcDbLayerTable& table, const CString& name, bool locked, bool off, bool plottable) {
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->setName(name);
    layer->setIsLocked(locked);
    layer->setIsOff(off);
    layer->setIsPlottable(plottable);
    if (table.add(layer.get()) == Acad::eOk) layer.release()->close();
}

}  // namespace

CString DbxUtils::GenerateGUID() {
    GUID guid{};
    RPC_WSTR text = nullptr;
    if (CoCreateGuid(&guid) != S_OK || UuidToStringW(&guid, &text) != RPC_S_OK) return {};
    CString result(text);
    RpcStringFreeW(&text);
    return result.MakeUpper();
}

void DbxUtils::CreateDefpointsLayer() {
    AcDbLayerTable* table = openLayerTable();
    if (table == nullptr) return;
    if (!table->has(L"Defpoints")) addLayer(*table, L"Defpoints", false, false, true);
    table->close();
}

bool DbxUtils::createNewLayer(const CString& name, const bool& locked, const bool& off, const bool& plottable) {
    AcDbLayerTable* table = openLayerTable();
    if (table == nullptr) return false;
    AcDbLayerTableRecord* existing = nullptr;
    if (table->has(name)) {
        if (table->getAt(name, existing, AcDb::kForWrite) == Acad::eOk && existing != nullptr) {
            existing->setIsPlottable(plottable);
            existing->close();
        }
        table->close();
        return false;
    }
    addLayer(*table, name, locked, off, plottable);
    table->close();
    return true;
}

int DbxUtils::appendEnt(AcDbEntity* entity, AcDbObjectId& id) {
    AcDbDatabase* database = workingDatabase();
    if (entity == nullptr || database == nullptr) return kFailure;
    AcDbBlockTable* blocks = nullptr;
    if (database->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk || blocks == nullptr) return kFailure;
    AcDbBlockTableRecord* modelSpace = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite);
    blocks->close();
    if (opened != Acad::eOk || modelSpace == nullptr) return kFailure;
    const Acad::ErrorStatus appended = modelSpace->appendAcDbEntity(id, entity);
    modelSpace->close();
    return appended == Acad::eOk ? kSuccess : kFailure;
}

int DbxUtils::deleteEnt(AcArray<AcDbObjectId>& ids, bool nullIds) {
    int result = kFailure;
    for (AcDbObjectId& id : ids) {
        if (id.isNull()) break;
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        if (!object || object->erase() != Acad::eOk) continue;
        result = kSuccess;
        if (nullIds) id.setNull();
    }
    return result;
}

int DbxUtils::deleteEnt(AcDbObjectId& id, bool nullId) {
    if (id.isNull()) return kFailure;
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    if (!object) return kFailure;
    if (object->erase() != Acad::eOk) return kFailure;
    if (nullId) id.setNull();
    return kSuccess;
}

AcDbDatabase* record::recordDrawing(const AcDbObject& entity, const AcDbDwgFiler& filer) {
    if (isCopyOrClone(filer.filerType()) || entity.database() == nullptr) return workingDatabase();
    return entity.database();
}
