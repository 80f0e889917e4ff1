/*
 * Exercises the symbol tables and dictionaries of a drawing database: the standard records, name
 * rules, erasing, ownership, and the links between layouts, blocks and viewports. Most tests build
 * their own database, reach a table through its id, and open objects through AcDbObjectPointer,
 * which closes them at the end of its scope. Where a later step opens the same object for write,
 * the earlier pointer is closed by hand first. The helpers addLayer and namesIn do the repeated
 * work of adding a layer and reading back the names in a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLayout.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"
#include "host/database/tables/AcDbViewport.h"
#include "host/database/tables/AcDbViewportTable.h"
#include "host/database/tables/AcDbVisualStyle.h"
#include "host/geometry/AcGeMatrix3d.h"

namespace {

// Returns a copy, so the name stays valid after the record is closed.
std::wstring nameOf(const AcDbSymbolTableRecord& record) {
    const ACHAR* name = nullptr;
    record.getName(name);
    return name;
}

// The names of a table's records in table order, erased ones only when asked.
template <class Table>
std::vector<std::wstring> namesIn(AcDbObjectId tableId, bool skipDeleted = true) {
    std::vector<std::wstring> names;
    AcDbObjectPointer<Table> table(tableId);
    AcDbSymbolTableIterator* iterator = nullptr;
    // skipDeleted goes to both newIterator and step: the first settles which record the walk
    // starts on, the second which one it moves to. Passing it to only one of them could let an
    // erased record in or leave one out.
    EXPECT_EQ(table->newIterator(iterator, true, skipDeleted), Acad::eOk);
    for (; !iterator->done(); iterator->step(true, skipDeleted)) {
        AcDbSymbolTableRecord* record = nullptr;
        // The last argument allows erased records to be opened, which the walk needs when
        // skipDeleted is false.
        EXPECT_EQ(iterator->getRecord(record, AcDb::kForRead, true), Acad::eOk);
        names.push_back(nameOf(*record));
        record->close();
    }
    // The caller owns the iterator that newIterator hands out, so it is deleted here.
    delete iterator;
    return names;
}

// Adds a layer and checks the status of add() against the expected one. It opens the layer table
// for write, so a caller that holds the table open closes it first.
AcDbObjectId addLayer(AcDbDatabase& database, const ACHAR* name, Acad::ErrorStatus expected = Acad::eOk) {
    AcDbObjectPointer<AcDbLayerTable> layers(database.layerTableId(), AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    const Acad::ErrorStatus status = layers->add(id, layer);
    EXPECT_EQ(status, expected) << std::wstring(name).size();
    // After a successful add the database owns the record and it only needs closing. After a
    // refusal it still belongs to this function, which must delete it.
    if (status == Acad::eOk) {
        layer->close();
    } else {
        delete layer;
    }
    return id;
}

TEST(TablesSymbolTables, NewDrawingHoldsTheStandardRecords) {
    AcDbDatabase database;
    // The comparisons cover the whole list, so an extra record or another order fails as well as a
    // missing one.
    EXPECT_EQ(namesIn<AcDbLayerTable>(database.layerTableId()), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(namesIn<AcDbLinetypeTable>(database.linetypeTableId()),
              (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous"}));
    EXPECT_EQ(namesIn<AcDbTextStyleTable>(database.textStyleTableId()), std::vector<std::wstring>{L"Standard"});
    EXPECT_EQ(namesIn<AcDbDimStyleTable>(database.dimStyleTableId()), std::vector<std::wstring>{L"Standard"});
    EXPECT_EQ(namesIn<AcDbViewTable>(database.viewTableId()), std::vector<std::wstring>{L"*Active"});
    EXPECT_EQ(namesIn<AcDbViewportTable>(database.viewportTableId()), std::vector<std::wstring>{L"*Active"});
    EXPECT_EQ(namesIn<AcDbBlockTable>(database.blockTableId()),
              (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));

    EXPECT_FALSE(database.layerZero().isNull());
    // A new drawing starts with layer 0 as its current layer.
    EXPECT_EQ(database.clayer(), database.layerZero());
    AcDbObjectPointer<AcDbLayerTableRecord> zero(database.layerZero());
    EXPECT_EQ(zero->linetypeObjectId(), database.continuousLinetype());
    EXPECT_EQ(zero->color().colorIndex(), 7);
    EXPECT_TRUE(zero->isPlottable());
    EXPECT_FALSE(zero->isFrozen() || zero->isOff() || zero->isLocked());
    EXPECT_FALSE(database.byLayerLinetype().isNull());
    EXPECT_FALSE(database.byBlockLinetype().isNull());
    AcDbObjectPointer<AcDbTextStyleTableRecord> standard(database.textstyle());
    ASSERT_TRUE(standard);
    EXPECT_EQ(nameOf(*standard), L"Standard");
}

TEST(TablesSymbolTables, LayoutsTieToTheirSpaces) {
    AcDbDatabase database;
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId());
    ASSERT_TRUE(layouts);
    AcDbObjectPointer<AcDbBlockTable> blocks(database.blockTableId());
    // Each layout is paired with its block and its tab position; the model tab comes first, at 0.
    const struct {
        const ACHAR* layout;
        const ACHAR* block;
        int tab;
    } cases[] = {{L"Model", ACDB_MODEL_SPACE, 0}, {L"Layout1", ACDB_PAPER_SPACE, 1}};
    for (const auto& c : cases) {
        AcDbObjectId layoutId, blockId;
        ASSERT_EQ(layouts->getAt(c.layout, layoutId), Acad::eOk);
        ASSERT_EQ(blocks->getAt(c.block, blockId), Acad::eOk);
        AcDbObjectPointer<AcDbLayout> layout(layoutId);
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId);
        // The link is held on both sides: the layout names its block and the block names its
        // layout. Both are checked, since one could be set without the other.
        EXPECT_EQ(layout->getBlockTableRecordId(), blockId);
        EXPECT_EQ(layout->getTabOrder(), c.tab);
        EXPECT_EQ(block->getLayoutId(), layoutId);
        EXPECT_TRUE(block->isLayout());
    }
    AcDbObjectPointer<AcDbDictionary> styles(database.visualStyleDictionaryId());
    ASSERT_TRUE(styles);
    AcDbObjectId wireframe;
    EXPECT_EQ(styles->getAt(L"2dWireframe", wireframe), Acad::eOk);
    // The class is read from the id itself, without opening the object.
    EXPECT_EQ(wireframe.objectClass(), AcDbVisualStyle::desc());
}

TEST(TablesSymbolTables, NamesIgnoreLetterCase) {
    AcDbDatabase database;
    const AcDbObjectId steel = addLayer(database, L"Steel");
    // STEEL differs from Steel only in case, so it counts as the same key and is refused.
    addLayer(database, L"STEEL", Acad::eDuplicateKey);
    EXPECT_EQ(database.layerIdByName(L"sTeEl"), steel);

    AcDbObjectPointer<AcDbLayerTable> layers(database.layerTableId());
    AcDbObjectId found;
    EXPECT_EQ(layers->getAt(L"steel", found), Acad::eOk);
    EXPECT_EQ(found, steel);
    AcDbObjectPointer<AcDbTextStyleTable> styles(database.textStyleTableId());
    EXPECT_TRUE(styles->has(L"STANDARD"));
    // Lets go of the table, which addLayer opens for write next.
    layers.close();

    const AcDbObjectId concrete = addLayer(database, L"Concrete");
    AcDbObjectPointer<AcDbLayerTableRecord> record(concrete, AcDb::kForWrite);
    // Renaming follows the same rule as adding: "steel" collides with the other layer, Steel.
    EXPECT_EQ(record->setName(L"steel"), Acad::eDuplicateKey);
    // A record does not collide with itself, so a change of case alone is allowed, and the new
    // spelling is the one stored.
    EXPECT_EQ(record->setName(L"CONCRETE"), Acad::eOk);
    EXPECT_EQ(nameOf(*record), L"CONCRETE");
    record.close();
    EXPECT_EQ(database.layerIdByName(L"concrete"), concrete);
}

TEST(TablesSymbolTables, RefusesUnusableNamesAndRecords) {
    AcDbDatabase database;
    // Covers the empty name, a lone wildcard, and forbidden characters at the end of a name and
    // inside it. addLayer ignores the status of setName, so the refusal checked here is the one
    // from add().
    for (const ACHAR* name : {L"", L"*", L"a<b", L"pipe|name", L"what?", L"in*side"})
        addLayer(database, name, Acad::eInvalidInput);
    // A record that is in no table checks its name too.
    AcDbLayerTableRecord loose;
    EXPECT_EQ(loose.setName(nullptr), Acad::eInvalidInput);

    AcDbObjectPointer<AcDbLayerTable> readOnly(database.layerTableId());
    // A record on the stack works here only because add() must refuse it. A table that accepted it
    // would take ownership of memory it cannot free.
    AcDbLayerTableRecord layer;
    layer.setName(L"Held");
    EXPECT_EQ(readOnly->add(&layer), Acad::eNotOpenForWrite);
    // The table is opened for write just below, so the read access has to end here.
    readOnly.close();

    AcDbObjectPointer<AcDbLayerTable> layers(database.layerTableId(), AcDb::kForWrite);
    AcDbLinetypeTableRecord linetype;
    linetype.setName(L"Dashes");
    // The name is valid, so the refusal comes from the class of the record: a line type cannot go
    // into the layer table.
    EXPECT_EQ(layers->add(&linetype), Acad::eNotThatKindOfClass);
    EXPECT_EQ(layers->add(nullptr), Acad::eNullObjectPointer);
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(nullptr, id), Acad::eInvalidInput);
    EXPECT_EQ(layers->getAt(L"Missing", id), Acad::eKeyNotFound);
    // Neither failed lookup may write to the id, so it is still null.
    EXPECT_TRUE(id.isNull());
}

TEST(TablesSymbolTables, ErasedRecordsAreFoundOnlyWhenAskedFor) {
    AcDbDatabase database;
    const AcDbObjectId first = addLayer(database, L"First");
    const AcDbObjectId gone = addLayer(database, L"Gone");
    addLayer(database, L"Last");
    {
        // The inner scope closes the record, so the erasure is complete before the table is read.
        AcDbObjectPointer<AcDbLayerTableRecord> record(gone, AcDb::kForWrite);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    EXPECT_EQ(namesIn<AcDbLayerTable>(database.layerTableId()), (std::vector<std::wstring>{L"0", L"First", L"Last"}));
    // An erased record keeps its place in the order, here between First and Last.
    EXPECT_EQ(namesIn<AcDbLayerTable>(database.layerTableId(), false),
              (std::vector<std::wstring>{L"0", L"First", L"Gone", L"Last"}));

    AcDbObjectPointer<AcDbLayerTable> layers(database.layerTableId());
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(L"Gone", id), Acad::eKeyNotFound);
    // With the third argument true the lookup also considers erased records; the plain call above
    // reports the key as missing.
    EXPECT_EQ(layers->getAt(L"Gone", id, true), Acad::eOk);
    EXPECT_EQ(id, gone);
    // Asking by id follows the same rule as asking by name: an erased record does not count as
    // present.
    EXPECT_FALSE(layers->has(gone));
    EXPECT_TRUE(layers->has(first));
    layers.close();

    // The name of an erased record can be taken again; the live record is then preferred.
    const AcDbObjectId again = addLayer(database, L"gone");
    AcDbObjectPointer<AcDbLayerTable> reopened(database.layerTableId());
    // Two records now match this name, the erased Gone and the live gone. Even with erased records
    // allowed, the live one must be returned, although it was added later.
    EXPECT_EQ(reopened->getAt(L"GONE", id, true), Acad::eOk);
    EXPECT_EQ(id, again);
}

TEST(TablesSymbolTables, ViewportArrangementsShareAName) {
    AcDbDatabase database;
    AcDbObjectPointer<AcDbViewportTable> viewports(database.viewportTableId(), AcDb::kForWrite);
    // Adds two records with the same name. Unlike the layer table, the viewport table accepts
    // this, because an arrangement of several viewports is stored as several records under one
    // name.
    for (int quarter = 0; quarter < 2; ++quarter) {
        auto* record = new AcDbViewportTableRecord();
        record->setName(L"Split");
        ASSERT_EQ(viewports->add(record), Acad::eOk);
        record->close();
    }
    viewports.close();
    EXPECT_EQ(namesIn<AcDbViewportTable>(database.viewportTableId()),
              (std::vector<std::wstring>{L"*Active", L"Split", L"Split"}));
}

TEST(TablesSymbolTables, ViewDirectionsAndCorners) {
    AcDbViewportTableRecord record;
    AcDb::OrthographicView view = AcDb::kNonOrthoView;
    // A new record looks straight down, so it already counts as the top view.
    EXPECT_TRUE(record.isViewOrthographic(view));
    EXPECT_EQ(view, AcDb::kTopView);
    EXPECT_EQ(record.setViewDirection(AcDb::kFrontView), Acad::eOk);
    // The direction points from the target towards the viewer, so the front view has a y of -1.
    EXPECT_EQ(record.viewDirection().y, -1.0);
    // A zero vector has no direction, and kNonOrthoView names none, so both are refused.
    EXPECT_EQ(record.setViewDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    EXPECT_EQ(record.setViewDirection(AcDb::kNonOrthoView), Acad::eInvalidInput);
    EXPECT_EQ(record.setViewDirection(AcGeVector3d(1, 1, 0)), Acad::eOk);
    EXPECT_FALSE(record.isViewOrthographic(view));
    // Only the direction matters, not the length: (0, 0, -5) is still recognised as the bottom
    // view.
    EXPECT_EQ(record.setViewDirection(AcGeVector3d(0, 0, -5)), Acad::eOk);
    EXPECT_TRUE(record.isViewOrthographic(view));
    EXPECT_EQ(view, AcDb::kBottomView);

    EXPECT_EQ(record.setLowerLeftCorner(AcGePoint2d(0.5, 0.0)), Acad::eOk);
    // Corners are fractions of the display area from 0 to 1, so a y of 1.5 is refused. The corner
    // keeps its old value.
    EXPECT_EQ(record.setUpperRightCorner(AcGePoint2d(1.0, 1.5)), Acad::eInvalidInput);
    EXPECT_EQ(record.upperRightCorner().y, 1.0);
    // A refused height also leaves the old value of 1.0 in place.
    EXPECT_EQ(record.setHeight(0.0), Acad::eInvalidInput);
    EXPECT_EQ(record.height(), 1.0);
}

TEST(TablesSymbolTables, CurrentLayerAndTextStyleMustBeTheirs) {
    AcDbDatabase database, other;
    const AcDbObjectId steel = addLayer(database, L"Steel");
    EXPECT_EQ(database.setClayer(steel), Acad::eOk);
    EXPECT_EQ(database.clayer(), steel);
    // This id belongs to a layer, but one in another database. The next two calls use ids from the
    // right database but of the wrong class.
    EXPECT_EQ(database.setClayer(other.layerZero()), Acad::eInvalidInput);
    EXPECT_EQ(database.setClayer(database.continuousLinetype()), Acad::eInvalidInput);
    EXPECT_EQ(database.setTextstyle(database.layerZero()), Acad::eInvalidInput);
    // None of the refused calls may have changed the current layer.
    EXPECT_EQ(database.clayer(), steel);
}

TEST(TablesSymbolTables, BlocksKeepTheirEntitiesInOrder) {
    AcDbDatabase database;
    AcDbObjectPointer<AcDbBlockTable> blocks(database.blockTableId());
    AcDbBlockTableRecord* paper = nullptr;
    // This form of getAt opens the record itself, so the table can be closed while the block stays
    // open.
    ASSERT_EQ(blocks->getAt(ACDB_PAPER_SPACE, paper, AcDb::kForWrite), Acad::eOk);
    blocks.close();
    std::vector<AcDbObjectId> ids;
    for (const double width : {2.0, 3.0, 4.0}) {
        auto* viewport = new AcDbViewport();
        viewport->setWidth(width);
        AcDbObjectId id;
        ASSERT_EQ(paper->appendAcDbEntity(id, viewport), Acad::eOk);
        EXPECT_EQ(viewport->ownerId(), paper->objectId());
        // Once appended, the entity belongs to the block and its database, so it is closed and not
        // deleted.
        viewport->close();
        ids.push_back(id);
    }
    EXPECT_EQ(paper->appendAcDbEntity(nullptr), Acad::eNullEntityPointer);
    AcDbViewport loose;
    AcDbBlockTableRecord outside;
    // This block was never added to a database, so it has nowhere to store an entity. The append
    // fails and the viewport on the stack keeps its owner.
    EXPECT_EQ(outside.appendAcDbEntity(&loose), Acad::eNoDatabase);

    AcDbBlockTableRecordIterator* iterator = nullptr;
    ASSERT_EQ(paper->newIterator(iterator), Acad::eOk);
    // The iterator must go on working after the block it came from is closed.
    paper->close();
    std::vector<double> widths;
    for (; !iterator->done(); iterator->step()) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
        widths.push_back(AcDbViewport::cast(entity)->width());
        entity->close();
    }
    delete iterator;
    // The exact match also shows that a new paper space starts with no entities of its own.
    EXPECT_EQ(widths, (std::vector<double>{2.0, 3.0, 4.0}));
}

TEST(TablesSymbolTables, RenamingALayoutRenamesItsKey) {
    AcDbDatabase database;
    AcDbObjectPointer<AcDbDictionary> layouts(database.layoutDictionaryId());
    AcDbObjectId layoutId, modelId;
    ASSERT_EQ(layouts->getAt(L"Layout1", layoutId), Acad::eOk);
    ASSERT_EQ(layouts->getAt(L"Model", modelId), Acad::eOk);
    // Renaming the layout changes a key in this dictionary, so it is closed first and opened again
    // afterwards to look at the result.
    layouts.close();
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    // The other layout already holds this name. The refused rename must leave both keys usable,
    // which the lookups at the end confirm.
    EXPECT_EQ(layout->setLayoutName(L"Model"), Acad::eDuplicateKey);
    EXPECT_EQ(layout->setLayoutName(L""), Acad::eInvalidInput);
    ASSERT_EQ(layout->setLayoutName(L"Sheet"), Acad::eOk);
    layout.close();
    layouts.open(database.layoutDictionaryId());
    AcDbObjectId found;
    EXPECT_EQ(layouts->getAt(L"Layout1", found), Acad::eKeyNotFound);
    ASSERT_EQ(layouts->getAt(L"Sheet", found), Acad::eOk);
    // The object keeps its id under the new key; it is renamed, not replaced.
    EXPECT_EQ(found, layoutId);
    EXPECT_EQ(layouts->getAt(L"Model", found), Acad::eOk);
    EXPECT_EQ(found, modelId);
}

TEST(TablesSymbolTables, ViewportsMoveAndScaleOnTheirSheet) {
    AcDbViewport viewport;
    viewport.setCenterPoint(AcGePoint3d(1, 1, 0));
    viewport.setWidth(4);
    viewport.setHeight(2);
    AcGeMatrix3d scale;
    scale.setToScaling(3.0, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(viewport.transformBy(scale), Acad::eOk);
    // Scaling by 3 about the origin moves the centre as well as the size: x goes from 1 to 3, the
    // width from 4 to 12 and the height from 2 to 6.
    EXPECT_DOUBLE_EQ(viewport.centerPoint().x, 3.0);
    EXPECT_DOUBLE_EQ(viewport.width(), 12.0);
    EXPECT_DOUBLE_EQ(viewport.height(), 6.0);

    AcGeMatrix3d tilt;
    // Turning about the x axis would tilt the viewport out of the plane of its sheet, which it
    // cannot represent.
    tilt.setToRotation(0.5, AcGeVector3d(1, 0, 0), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(viewport.transformBy(tilt), Acad::eCannotScaleNonUniformly);
    // The refused transform leaves the width as the scaling set it.
    EXPECT_DOUBLE_EQ(viewport.width(), 12.0);
    EXPECT_EQ(viewport.setWidth(-1), Acad::eInvalidInput);
}

}  // namespace
