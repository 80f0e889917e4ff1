#include <functional>

#include "database/tables/DatabaseNames.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLayout.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"
#include "host/database/tables/AcDbViewportTable.h"
#include "host/database/tables/AcDbVisualStyle.h"

namespace {

template <class Table>
AcDbObjectId addTable(AcDbDatabase& database, const ACHAR* rootName) {
    auto* table = new Table();
    AcDbObjectId id;
    database.addAcDbObject(id, table);
    database.setRootObjectId(rootName, id);
    table->close();
    return id;
}

// Adds a named record to a table and answers its id; `configure` sets what the record holds besides its name.
template <class Record>
AcDbObjectId addRecord(AcDbObjectId tableId, const ACHAR* name,
                       const std::function<void(Record&)>& configure = nullptr) {
    AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForWrite);
    auto record = std::make_unique<Record>();
    record->setName(name);
    if (configure) configure(*record);
    AcDbObjectId id;
    if (!table || table->add(id, record.get()) != Acad::eOk) return AcDbObjectId::kNull;
    record.release()->close();
    return id;
}

// Puts a new object under the key of a dictionary, answering its id; the object closes.
AcDbObjectId addEntry(AcDbObjectId dictionaryId, const ACHAR* key, AcDbObject* object) {
    std::unique_ptr<AcDbObject> owned(object);
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForWrite);
    AcDbObjectId id;
    if (!dictionary || dictionary->setAt(key, owned.get(), id) != Acad::eOk) return AcDbObjectId::kNull;
    owned.release()->close();
    return id;
}

void addLayout(AcDbObjectId layouts, const ACHAR* name, int tabOrder, AcDbObjectId block) {
    auto* layout = new AcDbLayout();
    layout->setLayoutName(name);
    layout->setTabOrder(tabOrder);
    layout->setBlockTableRecordId(block);
    const AcDbObjectId id = addEntry(layouts, name, layout);
    if (AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite); record) record->setLayoutId(id);
}

void addLinetypesAndLayers(AcDbDatabase& database) {
    const AcDbObjectId linetypes = addTable<AcDbLinetypeTable>(database, host::kLinetypeTable);
    addRecord<AcDbLinetypeTableRecord>(linetypes, L"ByBlock");
    addRecord<AcDbLinetypeTableRecord>(linetypes, L"ByLayer");
    const AcDbObjectId continuous = addRecord<AcDbLinetypeTableRecord>(
        linetypes, L"Continuous", [](AcDbLinetypeTableRecord& record) { record.setComments(L"Solid line"); });
    const AcDbObjectId layers = addTable<AcDbLayerTable>(database, host::kLayerTable);
    addRecord<AcDbLayerTableRecord>(layers, L"0",
                                    [&](AcDbLayerTableRecord& record) { record.setLinetypeObjectId(continuous); });
}

void addStylesAndViews(AcDbDatabase& database) {
    addRecord<AcDbTextStyleTableRecord>(addTable<AcDbTextStyleTable>(database, host::kTextStyleTable), L"Standard");
    addRecord<AcDbDimStyleTableRecord>(addTable<AcDbDimStyleTable>(database, host::kDimStyleTable), L"Standard");
    addRecord<AcDbViewTableRecord>(addTable<AcDbViewTable>(database, host::kViewTable), L"*Active");
    addRecord<AcDbViewportTableRecord>(addTable<AcDbViewportTable>(database, host::kViewportTable), L"*Active");
}

void addBlocksAndDictionaries(AcDbDatabase& database) {
    const AcDbObjectId blocks = addTable<AcDbBlockTable>(database, host::kBlockTable);
    const AcDbObjectId modelSpace = addRecord<AcDbBlockTableRecord>(blocks, ACDB_MODEL_SPACE);
    const AcDbObjectId paperSpace = addRecord<AcDbBlockTableRecord>(blocks, ACDB_PAPER_SPACE);
    const AcDbObjectId named = addTable<AcDbDictionary>(database, host::kNamedObjectsDictionary);
    const AcDbObjectId layouts = addEntry(named, host::kLayoutDictionaryKey, new AcDbDictionary());
    addLayout(layouts, L"Model", 0, modelSpace);
    addLayout(layouts, L"Layout1", 1, paperSpace);
    const AcDbObjectId visualStyles = addEntry(named, host::kVisualStyleDictionaryKey, new AcDbDictionary());
    auto* wireframe = new AcDbVisualStyle();
    wireframe->setDescription(L"Edges of every surface as lines, without hiding");
    addEntry(visualStyles, L"2dWireframe", wireframe);
}

}  // namespace

// The current layer and text style are left unset, so that they read as layer "0" and style "Standard".
void AcDbDatabase::addStandardContents() {
    addLinetypesAndLayers(*this);
    addStylesAndViews(*this);
    addBlocksAndDictionaries(*this);
}
