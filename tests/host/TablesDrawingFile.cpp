/*
 * Saves drawings to files, reads them into fresh databases and checks that the contents come back.
 * Two builders fill the source database with tables, dictionaries, a layout and entities; the
 * matching check functions find them again by name and compare their settings. Builders and checks
 * hold the same values, so a change to one needs the same change in the other. Each source
 * database lives in an inner scope and is gone before its file is read. Erased records get a
 * separate test, which expects them to be absent from the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockReference.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLayout.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbViewport.h"
#include "host/database/tables/AcDbViewportTable.h"
#include "host/database/tables/AcDbXrecord.h"

namespace {

// Tests run in parallel processes, so each file name holds the process id.
std::filesystem::path scratchFile(const std::string& name) {
    // The name given must also differ between the tests here, since they may share a process;
    // "tables" in process 1234 gives tables-1234.dwg.
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".dwg");
}

// Opens the table through its base class, so one function serves layers, line types, viewports and
// blocks. The table owns the record once it is added, so the record is closed and its pointer must
// not be used afterwards. The function returns a value, which rules out ASSERT here; hence the
// EXPECT.
template <class Record>
AcDbObjectId addRecord(AcDbObjectId tableId, Record* record) {
    AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    return id;
}

// A drawing with a layer and a line type of every setting, an xrecord in a nested dictionary, a third layout
// with a viewport on its sheet, and a tiled viewport arrangement.
void fill(AcDbDatabase& database) {
    auto* dashes = new AcDbLinetypeTableRecord();
    dashes->setName(L"Dashes");
    dashes->setComments(L"Long and short");
    // The count comes first, because the positions 0 to 2 below exist only once it is set.
    dashes->setNumDashes(3);
    // A positive length is a dash, a negative one a gap and zero a dot. The pattern length adds
    // their sizes: 1.5 + 0.25 + 0 = 1.75.
    dashes->setDashLengthAt(0, 1.5);
    dashes->setDashLengthAt(1, -0.25);
    dashes->setDashLengthAt(2, 0.0);
    // The line type is added before the layer, which needs its id.
    const AcDbObjectId dashesId = addRecord(database.linetypeTableId(), dashes);

    auto* steel = new AcDbLayerTableRecord();
    steel->setName(L"Steel");
    // The layer is frozen but not switched off, so the check can tell whether the two states are
    // kept apart.
    steel->setIsFrozen(true);
    steel->setIsLocked(true);
    steel->setIsPlottable(false);
    AcCmColor red;
    red.setColorIndex(1);
    steel->setColor(red);
    steel->setLinetypeObjectId(dashesId);
    database.setClayer(addRecord(database.layerTableId(), steel));

    auto* quarter = new AcDbViewportTableRecord();
    quarter->setName(L"Quarters");
    quarter->setLowerLeftCorner(AcGePoint2d(0.5, 0.5));
    quarter->setCenterPoint(AcGePoint2d(3, 4));
    quarter->setHeight(100);
    quarter->setWidth(120);
    quarter->setViewDirection(AcDb::kLeftView);
    // The dictionary's own id serves as the reference, so the check can compare it with the id of
    // the same dictionary in the reopened database.
    quarter->setVisualStyle(database.visualStyleDictionaryId());
    addRecord(database.viewportTableId(), quarter);

    AcDbObjectPointer<AcDbDictionary> named(database.namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* inner = new AcDbDictionary();
    AcDbObjectId innerId, recordId;
    // The new dictionary stays open after it is added, so the record can be put into it through
    // the same pointer before it is closed.
    named->setAt(L"STRUCTURE_DICT", inner, innerId);
    auto* record = new AcDbXrecord();
    const double point[3] = {1, 2, 3};
    // Group 160 takes a 64-bit value. The argument list is variadic and converts nothing, so the
    // type must be given explicitly.
    resbuf* chain = acutBuildList(1, L"first", 70, 2, 10, point, 1, L"20.0.0.0", 160, Adesk::Int64{-5}, 0);
    record->setFromRbChain(*chain);
    // The record keeps its own copy of the values, so the chain can be released at once.
    acutRelRb(chain);
    inner->setAt(L"VARIABLES_RECORD", record, recordId);
    record->close();
    inner->close();
}

// Builds a sheet as a pair of block record and layout that point at each other. The block comes
// first because the layout needs its id; the block is then opened again to receive the layout's
// id. A failed ASSERT leaves only this function, not the test that called it.
void addSheet(AcDbDatabase& database) {
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"*Paper_Space0");
    const AcDbObjectId blockId = addRecord(database.blockTableId(), block);
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId(), AcDb::kForWrite);
    auto* layout = new AcDbLayout();
    layout->setLayoutName(L"oMBRi_Plan");
    // Tabs count from 0, and Model and Layout1 come before this one.
    layout->setTabOrder(2);
    layout->setBlockTableRecordId(blockId);
    AcDbObjectId layoutId;
    ASSERT_EQ(layouts->setAt(L"oMBRi_Plan", layout, layoutId), Acad::eOk);
    layout->close();
    AcDbObjectPointer<AcDbBlockTableRecord> sheet(blockId, AcDb::kForWrite);
    sheet->setLayoutId(layoutId);
    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(AcGePoint3d(5, 6, 0));
    viewport->setWidth(8);
    viewport->setHeight(4);
    viewport->setViewCenter(AcGePoint2d(-1, 2));
    viewport->setViewHeight(40);
    // The viewport is appended before the block reference, and the check reads them in that order.
    ASSERT_EQ(sheet->appendAcDbEntity(viewport), Acad::eOk);
    viewport->close();
    auto* bolt = new AcDbBlockTableRecord();
    bolt->setName(L"Bolt");
    // The block needs no contents; the reference only has to lead back to its name.
    auto* insert = new AcDbBlockReference(AcGePoint3d(7, 8, 9), addRecord(database.blockTableId(), bolt));
    ASSERT_EQ(sheet->appendAcDbEntity(insert), Acad::eOk);
    insert->close();
}

void expectLayerAndLinetype(AcDbDatabase& database) {
    // The layer was named "Steel". Names in symbol tables ignore case, unlike the keys of a
    // dictionary.
    AcDbObjectPointer<AcDbLayerTableRecord> steel(database.layerIdByName(L"STEEL"));
    ASSERT_TRUE(steel);
    EXPECT_TRUE(steel->isFrozen());
    EXPECT_TRUE(steel->isLocked());
    EXPECT_FALSE(steel->isOff());
    EXPECT_FALSE(steel->isPlottable());
    EXPECT_EQ(steel->color().colorIndex(), 1);
    EXPECT_EQ(database.clayer(), steel->objectId());
    // Following the layer's reference, rather than looking up the name, shows that the link
    // between the two records was restored.
    AcDbObjectPointer<AcDbLinetypeTableRecord> dashes(steel->linetypeObjectId());
    ASSERT_TRUE(dashes);
    // The text belongs to the record, so it is read while the record is open.
    const ACHAR* text = nullptr;
    dashes->comments(text);
    EXPECT_EQ(std::wstring(text), L"Long and short");
    ASSERT_EQ(dashes->numDashes(), 3);
    EXPECT_EQ(dashes->dashLengthAt(0), 1.5);
    EXPECT_EQ(dashes->dashLengthAt(1), -0.25);
    EXPECT_EQ(dashes->patternLength(), 1.75);
}

void expectViewports(AcDbDatabase& database) {
    AcDbObjectPointer<AcDbViewportTable> table(database.viewportTableId());
    AcDbViewportTableRecord* quarter = nullptr;
    ASSERT_EQ(table->getAt(L"quarters", quarter, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(quarter->lowerLeftCorner().x, 0.5);
    EXPECT_EQ(quarter->centerPoint().y, 4.0);
    EXPECT_EQ(quarter->height(), 100.0);
    EXPECT_EQ(quarter->width(), 120.0);
    // Starts as a value other than the expected one, so the call has to write its answer.
    AcDb::OrthographicView view = AcDb::kNonOrthoView;
    EXPECT_TRUE(quarter->isViewOrthographic(view));
    EXPECT_EQ(view, AcDb::kLeftView);
    EXPECT_EQ(quarter->visualStyle(), database.visualStyleDictionaryId());
    // The record came as a plain pointer, which nothing closes on leaving the scope, unlike the
    // table.
    quarter->close();
}

// Walks the chain link by link in the order the builder listed the values, since a wrong order
// would be as bad as a wrong value.
void expectRecord(AcDbDatabase& database) {
    AcDbObjectPointer<AcDbDictionary> named(database.namedObjectsDictionaryId());
    AcDbObjectId innerId, recordId;
    ASSERT_EQ(named->getAt(L"STRUCTURE_DICT", innerId), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> inner(innerId);
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->getAt(L"VARIABLES_RECORD", recordId), Acad::eOk);
    AcDbObjectPointer<AcDbXrecord> record(recordId);
    resbuf* chain = nullptr;
    ASSERT_EQ(record->rbChain(&chain), Acad::eOk);
    const resbuf* link = chain;
    EXPECT_EQ(std::wstring(link->resval.rstring), L"first");
    link = link->rbnext;
    EXPECT_EQ(link->resval.rint, 2);
    link = link->rbnext;
    EXPECT_EQ(link->resval.rpoint[2], 3.0);
    link = link->rbnext;
    EXPECT_EQ(std::wstring(link->resval.rstring), L"20.0.0.0");
    link = link->rbnext;
    EXPECT_EQ(link->restype, 160);
    // A negative value shows that the sign survives in the 64-bit field.
    EXPECT_EQ(link->resval.mnInt64, -5);
    // The 0 that ended the builder's list is not a value, so the chain ends after five links.
    EXPECT_EQ(link->rbnext, nullptr);
    acutRelRb(chain);
}

void expectSheet(AcDbDatabase& database) {
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId());
    std::vector<std::wstring> names;
    AcDbDictionaryIterator* iterator = layouts->newIterator();
    for (; !iterator->done(); iterator->next()) names.emplace_back(iterator->name());
    delete iterator;
    // The two standard layouts come first and the added one last, so the order of entries is
    // checked as well as their names.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Model", L"Layout1", L"oMBRi_Plan"}));
    AcDbObjectId layoutId;
    ASSERT_EQ(layouts->getAt(L"oMBRi_Plan", layoutId), Acad::eOk);
    AcDbObjectPointer<AcDbLayout> layout(layoutId);
    EXPECT_EQ(layout->getTabOrder(), 2);
    AcDbObjectPointer<AcDbBlockTableRecord> sheet(layout->getBlockTableRecordId());
    ASSERT_TRUE(sheet);
    // The layout led to this block, and the block must lead back to the same layout.
    EXPECT_EQ(sheet->getLayoutId(), layoutId);
    AcDbBlockTableRecordIterator* entities = nullptr;
    sheet->newIterator(entities);
    ASSERT_FALSE(entities->done());
    AcDbEntity* entity = nullptr;
    // Each entity is opened by this call and closed before the next step, because the pointer is
    // then reused for the second one.
    ASSERT_EQ(entities->getEntity(entity, AcDb::kForRead), Acad::eOk);
    const auto* viewport = AcDbViewport::cast(entity);
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->centerPoint().x, 5.0);
    EXPECT_EQ(viewport->width(), 8.0);
    EXPECT_EQ(viewport->height(), 4.0);
    EXPECT_EQ(viewport->viewCenter().x, -1.0);
    EXPECT_EQ(viewport->viewHeight(), 40.0);
    entity->close();
    entities->step();
    ASSERT_EQ(entities->getEntity(entity, AcDb::kForRead), Acad::eOk);
    const auto* insert = AcDbBlockReference::cast(entity);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->position().z, 9.0);
    std::wstring block;
    EXPECT_TRUE(database.symbolName(insert->blockTableRecord(), block));
    EXPECT_EQ(block, L"Bolt");
    entity->close();
    entities->step();
    // Two entities were appended, so a third would mean that the file added something.
    EXPECT_TRUE(entities->done());
    delete entities;
}

TEST(TablesDrawingFile, TablesDictionariesLayoutsAndViewportsComeBackEqual) {
    const std::filesystem::path file = scratchFile("tables");
    {
        AcDbDatabase database;
        fill(database);
        addSheet(database);
        ASSERT_EQ(database.saveAs(file.wstring().c_str()), Acad::eOk) << database.lastFileError();
    }
    // The first argument asks for no default drawing, since the contents are to come from the
    // file.
    AcDbDatabase opened(false, true);
    ASSERT_EQ(opened.readDwgFile(file.wstring().c_str()), Acad::eOk) << opened.lastFileError();
    // The file is removed before the checks, so a failing check does not leave it behind.
    std::filesystem::remove(file);
    expectLayerAndLinetype(opened);
    expectViewports(opened);
    expectRecord(opened);
    expectSheet(opened);
    // These belong to a new drawing without being set by the builders, and they must be found
    // after reading too.
    EXPECT_FALSE(opened.layerZero().isNull());
    EXPECT_FALSE(opened.textstyle().isNull());
}

TEST(TablesDrawingFile, ErasedRecordsAreNotSaved) {
    const std::filesystem::path file = scratchFile("erased");
    {
        AcDbDatabase database;
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Temporary");
        const AcDbObjectId id = addRecord(database.layerTableId(), layer);
        AcDbObjectPointer<AcDbLayerTableRecord> record(id, AcDb::kForWrite);
        record->erase();
        // The record is closed before saving, so the erasure is complete and nothing is still open
        // for write.
        record.close();
        ASSERT_EQ(database.saveAs(file.wstring().c_str()), Acad::eOk) << database.lastFileError();
    }
    AcDbDatabase opened(false, true);
    ASSERT_EQ(opened.readDwgFile(file.wstring().c_str()), Acad::eOk) << opened.lastFileError();
    std::filesystem::remove(file);
    AcDbObjectPointer<AcDbLayerTable> layers(opened.layerTableId());
    AcDbObjectId id;
    // The last argument includes erased records in the search. Not finding the name therefore
    // means that the record is absent, not merely hidden.
    EXPECT_EQ(layers->getAt(L"Temporary", id, true), Acad::eKeyNotFound);
    // The standard layer shows that the table itself was read, so the missing name above is not
    // due to an empty table.
    EXPECT_TRUE(layers->has(L"0"));
}

}  // namespace
