#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbLayout.h"
#include "host/database/tables/AcDbViewTable.h"
#include "host/database/tables/AcDbViewportTable.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/system/CommandLine.h"
#include "utility/Internal.h"

namespace {

/// Each layout of the working drawing with its name, in dictionary order.
template <class Visit>
void forEachLayout(Visit visit) {
    AcDbDatabase* database = utility::workingDatabase();
    AcDbDictionary* opened = nullptr;
    if (database == nullptr || database->getLayoutDictionary(opened, AcDb::kForRead) != Acad::eOk) return;
    const utility::Opened<AcDbDictionary> layouts(opened);
    const std::unique_ptr<AcDbDictionaryIterator> walk(layouts->newIterator());
    for (; !walk->done(); walk->next()) {
        AcDbObjectPointer<AcDbLayout> layout(walk->objectId(), AcDb::kForRead);
        const ACHAR* name = nullptr;
        if (layout && layout->getLayoutName(name) == Acad::eOk && visit(CString(name), walk->objectId())) return;
    }
}

struct Quarter {
    AcGePoint2d lowerLeft;
    AcGePoint2d upperRight;
};

constexpr Quarter kQuarters[] = {
    {{0, 0}, {0.5, 0.5}}, {{0, 0.5}, {0.5, 1}}, {{0.5, 0}, {1, 0.5}}, {{0.5, 0.5}, {1, 1}}};

/// The first quarter shows the top view at the origin, 100 by 100, in the visual style "2dWireframe".
void setFirstQuarterView(AcDbViewportTableRecord& record, AcDbDictionary* styles) {
    record.setCenterPoint(AcGePoint2d(0, 0));
    record.setHeight(100.0);
    record.setWidth(100.0);
    AcDbObjectId style;
    if (styles != nullptr && styles->getAt(L"2dWireframe", style) == Acad::eOk) record.setVisualStyle(style);
    record.setViewDirection(AcDb::kTopView);
}

}  // namespace

bool zorvUtils::GetAllLayouts(CStringArray& names, AcDbObjectIdArray& ids) {
    forEachLayout([&](const CString& name, const AcDbObjectId& id) {
        if (name.Find(L"oMBRi_") < 0) return false;
        names.Add(name);
        ids.append(id);
        return false;
    });
    return !names.IsEmpty();
}

bool zorvUtils::LayoutFound(const CString& name) {
    bool found = false;
    forEachLayout([&](const CString& layout, const AcDbObjectId&) { return found = layout == name; });
    return found;
}

void zorvUtils::CreateViewPorts(AcDbDatabase* database, const CString& name) {
    if (database == nullptr) return;
    AcDbViewportTable* opened = nullptr;
    if (database->getViewportTable(opened, AcDb::kForWrite) != Acad::eOk) return;
    const utility::Opened<AcDbViewportTable> table(opened);
    AcDbDictionary* openedStyles = nullptr;
    database->getVisualStyleDictionary(openedStyles, AcDb::kForRead);
    const utility::Opened<AcDbDictionary> styles(openedStyles);
    bool first = true;
    for (const Quarter& quarter : kQuarters) {
        auto record = std::make_unique<AcDbViewportTableRecord>();
        record->setName(name);
        record->setLowerLeftCorner(quarter.lowerLeft);
        record->setUpperRightCorner(quarter.upperRight);
        if (first) setFirstQuarterView(*record, styles.get());
        first = false;
        if (table->add(record.get()) != Acad::eOk) continue;
        record.release()->close();
    }
}

void zorvUtils::DeleteViewPorts(AcDbDatabase* database) {
    AcDbViewportTable* opened = nullptr;
    if (database == nullptr || database->getViewportTable(opened, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\nCouldn't create ViewportTable iterator...");
        return;
    }
    const utility::Opened<AcDbViewportTable> table(opened);
    AcDbViewportTableIterator* walk = nullptr;
    if (table->newIterator(walk) != Acad::eOk) {
        acutPrintf(L"\nCouldn't create ViewportTable iterator...");
        return;
    }
    const std::unique_ptr<AcDbViewportTableIterator> walkGuard(walk);
    for (; !walk->done(); walk->step()) {
        AcDbViewportTableRecord* record = nullptr;
        if (walk->getRecord(record, AcDb::kForWrite) != Acad::eOk) {
            acutPrintf(L"\nCouldn't open ViewportTableRecord....");
            continue;
        }
        record->erase();
        record->close();
    }
}

bool zorvUtils::GetCurrentViewPort(AcDbViewTableRecord*& view) {
    AcDbDatabase* database = utility::workingDatabase();
    AcDbViewTable* opened = nullptr;
    if (database == nullptr || database->getViewTable(opened, AcDb::kForRead) != Acad::eOk) return false;
    const utility::Opened<AcDbViewTable> table(opened);
    AcDbViewTableRecord* record = nullptr;
    if (table->getAt(L"*Active", record, AcDb::kForRead) != Acad::eOk) return false;
    view = record;
    return true;
}

AcDbObjectId utility::GetOrCreateNamedDictionary(const CString& name) {
    AcDbDatabase* database = workingDatabase();
    AcDbDictionary* opened = nullptr;
    if (database == nullptr || database->getNamedObjectsDictionary(opened, AcDb::kForRead) != Acad::eOk) return {};
    AcDbObjectId id;
    const Acad::ErrorStatus status = opened->getAt(name, id);
    opened->close();
    if (status == Acad::eOk) return id;
    if (status != Acad::eKeyNotFound) return {};
    if (database->getNamedObjectsDictionary(opened, AcDb::kForWrite) != Acad::eOk) return {};
    const Opened<AcDbDictionary> named(opened);
    auto dictionary = std::make_unique<AcDbDictionary>();
    if (named->setAt(name, dictionary.get(), id) != Acad::eOk) return {};
    dictionary.release()->close();
    return id;
}

AcDbObjectId utility::AddEntryToNamedDictionary(AcDbObject* object, const CString& key) {
    const AcDbObjectId dictionaryId = GetOrCreateNamedDictionary(L"WallOpening");
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForWrite);
    if (object == nullptr || !dictionary) return {};
    AcDbObjectId id;
    if (dictionary->setAt(key, object, id) != Acad::eOk) return {};
    object->close();
    return id;
}
