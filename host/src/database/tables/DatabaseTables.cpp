#include "database/tables/DatabaseNames.h"
#include "database/tables/TableAccess.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"
#include "host/database/tables/AcDbViewportTable.h"

namespace {

template <class T>
Acad::ErrorStatus openRoot(const AcDbDatabase& database, const ACHAR* name, T*& object, AcDb::OpenMode mode) {
    return acdbOpenObject(object, database.rootObjectId(name), mode);
}

}  // namespace

AcDbObjectId AcDbDatabase::viewTableId() const {
    return rootObjectId(host::kViewTable);
}

// Entries of the named-objects dictionary are read without opening it.
AcDbObjectId AcDbDatabase::layoutDictionaryId() const {
    const auto* dictionary = AcDbDictionary::cast(host::peekObject(namedObjectsDictionaryId()));
    const AcDbDictionary::Entry* entry = dictionary == nullptr ? nullptr : dictionary->find(host::kLayoutDictionaryKey);
    return entry == nullptr || entry->id.isErased() ? AcDbObjectId::kNull : entry->id;
}

AcDbObjectId AcDbDatabase::visualStyleDictionaryId() const {
    const auto* dictionary = AcDbDictionary::cast(host::peekObject(namedObjectsDictionaryId()));
    const AcDbDictionary::Entry* entry =
        dictionary == nullptr ? nullptr : dictionary->find(host::kVisualStyleDictionaryKey);
    return entry == nullptr || entry->id.isErased() ? AcDbObjectId::kNull : entry->id;
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kBlockTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kLayerTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kLinetypeTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kTextStyleTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kDimStyleTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kViewTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode) {
    return openRoot(*this, host::kViewportTable, table, mode);
}
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
    return openRoot(*this, host::kNamedObjectsDictionary, dictionary, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
    return acdbOpenObject(dictionary, layoutDictionaryId(), mode);
}
Acad::ErrorStatus AcDbDatabase::getVisualStyleDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
    return acdbOpenObject(dictionary, visualStyleDictionaryId(), mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    return getBlockTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return getLayerTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
    return getLinetypeTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
    return getTextStyleTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode) {
    return getDimStyleTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode) {
    return getViewTable(table, mode);
}
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode) {
    return getViewportTable(table, mode);
}

// Lookups by name read the table without opening it, so that they work while the caller has it open.
AcDbObjectId AcDbDatabase::layerIdByName(const ACHAR* name) const {
    const auto* table = AcDbSymbolTable::cast(host::peekObject(layerTableId()));
    return table == nullptr || name == nullptr ? AcDbObjectId::kNull : table->holderOf(name, false);
}

AcDbObjectId AcDbDatabase::linetypeIdByName(const ACHAR* name) const {
    const auto* table = AcDbSymbolTable::cast(host::peekObject(linetypeTableId()));
    return table == nullptr || name == nullptr ? AcDbObjectId::kNull : table->holderOf(name, false);
}

bool AcDbDatabase::symbolName(AcDbObjectId id, std::wstring& name) const {
    if (id.database() != this) return false;
    const auto* record = AcDbSymbolTableRecord::cast(host::peekObject(id));
    if (record == nullptr) return false;
    name = record->name_;
    return true;
}

AcDbObjectId AcDbDatabase::layerZero() const {
    return layerIdByName(L"0");
}
AcDbObjectId AcDbDatabase::continuousLinetype() const {
    return linetypeIdByName(L"Continuous");
}
AcDbObjectId AcDbDatabase::byLayerLinetype() const {
    return linetypeIdByName(L"ByLayer");
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
    return linetypeIdByName(L"ByBlock");
}

namespace {

// Whether the id names a live record of the table.
bool isLiveRecordOf(const AcDbDatabase& database, AcDbObjectId tableId, AcDbObjectId id) {
    const auto* record = AcDbSymbolTableRecord::cast(host::peekObject(id));
    return record != nullptr && id.database() == &database && !id.isErased() && record->ownerId() == tableId;
}

}  // namespace

AcDbObjectId AcDbDatabase::clayer() const {
    const AcDbObjectId current = rootObjectId(host::kCurrentLayer);
    return isLiveRecordOf(*this, layerTableId(), current) ? current : layerZero();
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
    if (!isLiveRecordOf(*this, layerTableId(), layer)) return Acad::eInvalidInput;
    return setRootObjectId(host::kCurrentLayer, layer);
}

AcDbObjectId AcDbDatabase::textstyle() const {
    const AcDbObjectId current = rootObjectId(host::kCurrentTextStyle);
    if (isLiveRecordOf(*this, textStyleTableId(), current)) return current;
    const auto* table = AcDbSymbolTable::cast(host::peekObject(textStyleTableId()));
    return table == nullptr ? AcDbObjectId::kNull : table->holderOf(L"Standard", false);
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style) {
    if (!isLiveRecordOf(*this, textStyleTableId(), style)) return Acad::eInvalidInput;
    return setRootObjectId(host::kCurrentTextStyle, style);
}
