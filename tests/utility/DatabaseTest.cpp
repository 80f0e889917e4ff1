/*
 * Runs the drawing helpers of zorvUtils against a real default database: appending, erasing and
 * moving entities, and looking up layers, line types, styles, layouts, viewports and views. The
 * fixture makes its database the working one, since many helpers take no database argument and
 * find it that way. Besides results, the tests check that objects are closed again, because an
 * object left open blocks the next open for write. For the same reason the tests close their own
 * tables, records and smart pointers before calling a helper that needs them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcCmColor.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockReference.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbLayout.h"
#include "host/database/tables/AcDbLinetypeTable.h"
#include "host/database/tables/AcDbTextStyleTable.h"
#include "host/database/tables/AcDbViewTable.h"
#include "host/database/tables/AcDbViewportTable.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/runtime/AcRxClass.h"
#include "host/system/CommandLine.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLCurveEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

/// A default drawing as the working database.
class UtilityDatabase : public ::testing::Test {
protected:
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(&database_); }
    // Members are destroyed after TearDown, so the global pointer is cleared while the database
    // still exists. Tests that have already cleared it are not disturbed.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Adds a layer record and hands it to the table, which owns it from then on. Record and table
    // are both closed here, or the helpers under test could not open them for write.
    AcDbObjectId addLayer(const wchar_t* name, bool locked, bool frozen) {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(database_.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        layer->setIsLocked(locked);
        layer->setIsFrozen(frozen);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        return id;
    }

    // The database takes over the new line, so nothing here deletes it.
    AcDbObjectId addLine() { return zorvUtils::AppendEntityToDB(new AcDbLine({0, 0, 0}, {1, 0, 0})); }

    /// Opening for write succeeds only when nobody holds the object open.
    static bool isClosed(const AcDbObjectId& id) {
        // The last argument also admits erased objects, so that being erased is not mistaken for
        // being held open. The pointer closes the object again when it goes out of scope.
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite, true);
        return static_cast<bool>(object);
    }

    AcDbDatabase database_;
};

TEST_F(UtilityDatabase, AppendedEntitiesAreClosedInModelAndPaperSpace) {
    const AcDbObjectId line = addLine();
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(isClosed(line));
    {
        // Both smart pointers live in an inner block, so the line and its owner are closed again
        // when it ends.
        AcDbEntityPointer entity(line);
        AcDbObjectPointer<AcDbBlockTableRecord> owner(entity->ownerId());
        const ACHAR* name = nullptr;
        owner->getName(name);
        EXPECT_EQ(std::wstring(name), L"*Model_Space");
    }
    auto* open = new AcDbLine({0, 0, 0}, {0, 1, 0});
    // With true the entity is handed back still open for write, and the caller has to close it
    // before anyone else can open it.
    const AcDbObjectId paper = zorvUtils::AddToPaperSpace(&database_, open, true);
    ASSERT_FALSE(paper.isNull());
    EXPECT_TRUE(open->isWriteEnabled());
    open->close();
    EXPECT_TRUE(isClosed(paper));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcDbLine outside({0, 0, 0}, {1, 1, 0});
    // Without a working database nothing is appended and the id is null. The line stays with the
    // caller, which is why it can live on the stack.
    EXPECT_TRUE(zorvUtils::AppendEntityToDB(&outside).isNull());
}

TEST_F(UtilityDatabase, EntitiesAreErasedMovedAndHidden) {
    const AcDbObjectId a = addLine(), b = addLine();
    ASSERT_TRUE(zorvUtils::ShowHideObjects({a, b}, false));
    {
        AcDbEntityPointer entity(a);
        EXPECT_EQ(entity->visibility(), AcDb::kInvisible);
    }
    // A null id is passed over and still counts as success.
    EXPECT_TRUE(zorvUtils::ShowHideOneObject(AcDbObjectId(), true));
    // The vector is added to the line's position: the end (1, 0, 0) becomes (1, 0, 5).
    zorvUtils::MoveEntities({b}, {0, 0, 5});
    {
        AcDbObjectPointer<AcDbLine> moved(b);
        EXPECT_EQ(moved->endPoint(), AcGePoint3d(1, 0, 5));
    }
    // The null id in the list does not turn the result into a failure, and the line beside it is
    // still erased.
    EXPECT_TRUE(zorvUtils::DeleteEntities({a, AcDbObjectId()}));
    // Erased objects open only on request, hence the third argument.
    AcDbObjectPointer<AcDbObject> erased(a, AcDb::kForRead, true);
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->isErased());
    erased.close();
    EXPECT_TRUE(isClosed(b));
}

TEST_F(UtilityDatabase, IdsFilteredByClassNameIgnoringCase) {
    const AcDbObjectId line = addLine();
    const AcDbObjectId circle = zorvUtils::AppendEntityToDB(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 2));
    AcDbObjectIdArray ids = {line, circle, AcDbObjectId()};
    // The array is filtered in place. The circle and the null id drop out, and the class name
    // matches despite its lower case.
    ASSERT_TRUE(zorvUtils::GetObjectIdsOnlyForThisObject(ids, L"acdbline"));
    EXPECT_EQ(ids, AcDbObjectIdArray({line}));
    // When nothing matches, the call returns false and leaves the array empty.
    EXPECT_FALSE(zorvUtils::GetObjectIdsOnlyForThisObject(ids, L"AcDbArc"));
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(UtilityDatabase, BlockReferencesAreFoundInPaperSpaceByName) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(database_.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"TitleBlock");
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    block->close();
    table->close();
    AcDbObjectId found;
    // The definition exists in the block table, but no reference to it has been placed yet, so the
    // search fails.
    EXPECT_FALSE(zorvUtils::GetBlockReferenceObjectId(&database_, L"titleblock", found));
    const AcDbObjectId reference =
        zorvUtils::AddToPaperSpace(&database_, new AcDbBlockReference({0, 0, 0}, blockId), false);
    ASSERT_TRUE(zorvUtils::GetBlockReferenceObjectId(&database_, L"titleblock", found));
    EXPECT_EQ(found, reference);
    EXPECT_FALSE(zorvUtils::GetBlockReferenceObjectId(&database_, L"Other", found));
}

TEST_F(UtilityDatabase, LayersAreLookedUpAndLocked) {
    const AcDbObjectId layer = addLayer(L"Beams", false, false);
    AcDbObjectId id;
    ASSERT_TRUE(zorvUtils::GetLayerIdFromName(id, L"Beams"));
    EXPECT_EQ(id, layer);
    EXPECT_FALSE(zorvUtils::GetLayerIdFromName(id, L"Columns"));
    CString name;
    ASSERT_TRUE(zorvUtils::GetLayerNameFromId(layer, name));
    EXPECT_EQ(name, CString(L"Beams"));
    // An id of an object that is not a layer is refused.
    EXPECT_FALSE(zorvUtils::GetLayerNameFromId(addLine(), name));
    AcCmColor colour;
    // Preset to 1 so that the 7 below can only come from the layer, whose record was left at its
    // default colour.
    colour.setColorIndex(1);
    ASSERT_TRUE(zorvUtils::GetLayerColor(L"Beams", colour));
    EXPECT_EQ(colour.colorIndex(), 7);

    // Unlocking a layer that is not locked still succeeds.
    EXPECT_TRUE(zorvUtils::LockLayer(layer, false));
    // By name, the lock argument can be left out, and the layer is then locked.
    EXPECT_TRUE(zorvUtils::LockLayer(L"Beams"));
    {
        AcDbObjectPointer<AcDbLayerTableRecord> record(layer);
        EXPECT_TRUE(record->isLocked());
    }
    // A name that is not in the table is reported as success, unlike the null id below.
    EXPECT_TRUE(zorvUtils::LockLayer(L"Missing"));
    ASSERT_TRUE(zorvUtils::LockLayer(layer, false));
    AcDbObjectPointer<AcDbLayerTableRecord> record(layer);
    EXPECT_FALSE(record->isLocked());
    // Closed by hand, since the check for write access below would otherwise fail on this test's
    // own reader.
    record.close();
    EXPECT_FALSE(zorvUtils::LockLayer(AcDbObjectId(), true));
    EXPECT_TRUE(isClosed(layer));
    EXPECT_TRUE(isClosed(database_.layerTableId()));
}

TEST_F(UtilityDatabase, FreezingMovesTheEntityOntoTheLayer) {
    // The layer starts out locked, to show that the helper unlocks it as well as freezing it.
    const AcDbObjectId layer = addLayer(L"Hidden", true, false);
    const AcDbObjectId line = addLine();
    EXPECT_EQ(zorvUtils::FreezeAndMoveToLayer(L"Hidden", line), Acad::eOk);
    {
        AcDbObjectPointer<AcDbLayerTableRecord> record(layer);
        EXPECT_FALSE(record->isLocked());
        EXPECT_TRUE(record->isFrozen());
        AcDbEntityPointer entity(line);
        EXPECT_EQ(entity->layerId(), layer);
    }
    EXPECT_NE(zorvUtils::FreezeAndMoveToLayer(L"Nowhere", line), Acad::eOk);
    EXPECT_NE(zorvUtils::FreezeAndMoveToLayer(L"Hidden", AcDbObjectId()), Acad::eOk);
    // These checks also cover the two failed calls: neither may leave the layer, the line or the
    // table open.
    EXPECT_TRUE(isClosed(layer));
    EXPECT_TRUE(isClosed(line));
    EXPECT_TRUE(isClosed(database_.layerTableId()));
}

TEST_F(UtilityDatabase, LineTypesAndStylesByName) {
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(database_.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setName(L"Dashed");
    AcDbObjectId dashedId;
    ASSERT_EQ(table->add(dashedId, dashed), Acad::eOk);
    // The record is erased after being added. One lookup then answers a null id, while the other
    // still finds the erased record.
    dashed->erase();
    dashed->close();
    table->close();
    EXPECT_TRUE(zorvUtils::GetLineTypeIdFromName(L"Dashed").isNull());
    AcDbObjectId id;
    ASSERT_TRUE(zorvUtils::GetObjectIdOfLineType(L"Dashed", id));
    EXPECT_EQ(id, dashedId);
    EXPECT_EQ(zorvUtils::GetLineTypeIdFromName(L"Continuous"), database_.continuousLinetype());
    EXPECT_EQ(zorvUtils::GetTextStyleIdFromName(L"Standard"), database_.textstyle());
    EXPECT_TRUE(zorvUtils::GetDimStyleIdFromName(L"NoSuchStyle").isNull());

    AcDbObjectIdArray ids;
    CStringArray names;
    EXPECT_EQ(zorvUtils::GetTextStyleNamesAndIDs(ids, names), Acad::eOk);
    // The two arrays run in parallel: names[i] belongs to ids[i].
    ASSERT_EQ(ids.length(), static_cast<int>(names.GetSize()));
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids[0], database_.textstyle());
    EXPECT_EQ(names[0].CompareNoCase(L"Standard"), 0);
    EXPECT_TRUE(isClosed(database_.textStyleTableId()));
}

TEST_F(UtilityDatabase, LineTypesLoadFromTheLineTypeFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "utility-linetypes";
    std::filesystem::create_directories(folder);
    // The test writes its own small definition file with three line types, so the result does not
    // depend on an installed one.
    std::ofstream(folder / "acad.lin") << "*CENTER,Center ____ _ ____\nA,1.25,-.25,.25,-.25\n"
                                          "*DASHED,Dashed __ __ __\nA,.5,-.25\n"
                                          "*HIDDEN,Hidden _ _ _\nA,.25,-.125\n";
    const std::filesystem::path previous = std::filesystem::current_path();
    // createLinetype takes no path, so the file is offered through the current folder. The old
    // folder is restored before the deletion, since some systems refuse to remove the current one
    // and later tests expect it.
    std::filesystem::current_path(folder);
    zorvUtils::createLinetype();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(zorvUtils::GetLineTypeIdFromName(L"CENTER").isNull());
    EXPECT_FALSE(zorvUtils::GetLineTypeIdFromName(L"DASHED").isNull());
    // HIDDEN is in the file but is not loaded: the helper takes chosen names, not the whole file.
    EXPECT_TRUE(zorvUtils::GetLineTypeIdFromName(L"HIDDEN").isNull());
    EXPECT_TRUE(isClosed(database_.linetypeTableId()));
}

TEST_F(UtilityDatabase, LayoutsAreListedByTheirMark) {
    AcDbDictionary* layouts = nullptr;
    ASSERT_EQ(database_.getLayoutDictionary(layouts, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray made;
    // The mark counts wherever it stands in the name, but its case must match. The second name
    // differs in case, so only the first and third are listed.
    for (const wchar_t* name : {L"oMBRi_First", L"OMBRI_Second", L"Plan oMBRi_3"}) {
        auto* layout = new AcDbLayout;
        layout->setLayoutName(name);
        AcDbObjectId id;
        ASSERT_EQ(layouts->setAt(name, layout, id), Acad::eOk);
        layout->close();
        made.append(id);
    }
    // Closed before the helpers read the dictionary, which this test had open for write.
    layouts->close();
    CStringArray names;
    AcDbObjectIdArray ids;
    ASSERT_TRUE(zorvUtils::GetAllLayouts(names, ids));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"oMBRi_First"));
    EXPECT_EQ(names[1], CString(L"Plan oMBRi_3"));
    EXPECT_EQ(ids, AcDbObjectIdArray({made[0], made[2]}));
    // Here the whole name is compared, case included, and the mark plays no part: the layout left
    // out above is found.
    EXPECT_TRUE(zorvUtils::LayoutFound(L"OMBRI_Second"));
    EXPECT_FALSE(zorvUtils::LayoutFound(L"ombri_second"));
}

TEST_F(UtilityDatabase, ViewportsAreMadeAndErased) {
    // The default drawing's viewports go first, so the table then holds just the new ones.
    zorvUtils::DeleteViewPorts(&database_);
    zorvUtils::CreateViewPorts(&database_, L"Quad");
    AcDbViewportTable* table = nullptr;
    ASSERT_EQ(database_.getViewportTable(table, AcDb::kForRead), Acad::eOk);
    AcDbViewportTableIterator* walk = nullptr;
    table->newIterator(walk);
    // The records stay open until the checks are done, while the iterator and the table are
    // released early.
    std::vector<AcDbViewportTableRecord*> records;
    for (; !walk->done(); walk->step()) {
        AcDbViewportTableRecord* record = nullptr;
        ASSERT_EQ(walk->getRecord(record, AcDb::kForRead), Acad::eOk);
        records.push_back(record);
    }
    delete walk;
    table->close();
    ASSERT_EQ(records.size(), 4u);
    // Corners are fractions of the screen. The four quarters come column by column: lower left,
    // upper left, lower right, upper right.
    const struct {
        AcGePoint2d lowerLeft, upperRight;
    } corners[] = {{{0, 0}, {0.5, 0.5}}, {{0, 0.5}, {0.5, 1}}, {{0.5, 0}, {1, 0.5}}, {{0.5, 0.5}, {1, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const ACHAR* name = nullptr;
        records[i]->getName(name);
        EXPECT_EQ(std::wstring(name), L"Quad");
        EXPECT_EQ(records[i]->lowerLeftCorner(), corners[i].lowerLeft);
        EXPECT_EQ(records[i]->upperRightCorner(), corners[i].upperRight);
    }
    EXPECT_EQ(records[0]->height(), 100.0);
    EXPECT_EQ(records[0]->width(), 100.0);
    AcDb::OrthographicView view = AcDb::kNonOrthoView;
    EXPECT_TRUE(records[0]->isViewOrthographic(view));
    EXPECT_EQ(view, AcDb::kTopView);
    EXPECT_FALSE(records[0]->visualStyle().isNull());
    // The second record keeps a height of 1.0, in contrast to the 100 of the first.
    EXPECT_EQ(records[1]->height(), 1.0);
    // Erasing needs write access, so these readers must be closed before the viewports are deleted
    // below.
    for (AcDbViewportTableRecord* record : records) record->close();

    host::clearCommandLine();
    zorvUtils::DeleteViewPorts(&database_);
    EXPECT_EQ(host::commandLineOutput(), std::wstring());
    // A null database is not an error for the caller: it ends in a message on the command line.
    zorvUtils::DeleteViewPorts(nullptr);
    EXPECT_EQ(host::commandLineOutput(), std::wstring(L"\nCouldn't create ViewportTable iterator..."));
    ASSERT_EQ(database_.getViewportTable(table, AcDb::kForRead), Acad::eOk);
    table->newIterator(walk);
    // The iterator passes over erased records, so it is finished at once when all of them are
    // gone.
    EXPECT_TRUE(walk->done());
    delete walk;
    table->close();
}

TEST_F(UtilityDatabase, TheActiveViewIsHandedOutOpen) {
    AcDbViewTable* table = nullptr;
    ASSERT_EQ(database_.getViewTable(table, AcDb::kForRead), Acad::eOk);
    // The expected id is looked up separately, and the table is closed again so that the closing
    // check below tests the helper alone.
    AcDbObjectId activeId;
    ASSERT_EQ(table->getAt(L"*Active", activeId), Acad::eOk);
    table->close();
    AcDbViewTableRecord* view = nullptr;
    // The view comes back open for read and the caller closes it. The table must already be closed
    // by then.
    ASSERT_TRUE(zorvUtils::GetCurrentViewPort(view));
    EXPECT_EQ(view->objectId(), activeId);
    EXPECT_TRUE(view->isReadEnabled());
    view->close();
    EXPECT_TRUE(isClosed(activeId));
    EXPECT_TRUE(isClosed(database_.viewTableId()));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(zorvUtils::GetCurrentViewPort(view));
}

TEST_F(UtilityDatabase, MemberCentroidsAndAxisElevationsAreReadByOpeningTheirObjects) {
    // Custom classes have to be registered, and the class hierarchy rebuilt after that, before
    // their objects can be recognised by type.
    VantrelSteelComponent::rxInit();
    VTLCurveEntity::rxInit();
    VTLAxisEntity::rxInit();
    acrxBuildClassHierarchy();

    // A box 2 x 4 x 6 about the origin, moved by (10, 20, 30): its centroid is (10, 20, 30).
    auto* member = new VantrelSteelComponent;
    ASSERT_EQ(member->createBox(2, 4, 6), Acad::eOk);
    // The member moves its data only; the body itself is moved through the solid.
    ASSERT_EQ(member->AcDb3dSolid::subTransformBy(AcGeMatrix3d::translation({10, 20, 30})), Acad::eOk);
    const AcDbObjectId memberId = zorvUtils::AppendEntityToDB(member);
    ASSERT_FALSE(memberId.isNull());
    EXPECT_TRUE(zorvUtils::GetCentroid(memberId).distanceTo({10, 20, 30}) < 1e-9);
    EXPECT_TRUE(isClosed(memberId));
    // Anything that is not a member answers the origin.
    const AcDbObjectId lineId = addLine();
    EXPECT_EQ(zorvUtils::GetCentroid(lineId), AcGePoint3d::kOrigin);
    EXPECT_EQ(zorvUtils::GetCentroid(AcDbObjectId()), AcGePoint3d::kOrigin);

    auto* axis = new VTLAxisEntity;
    axis->SetElevation(7.5);
    const AcDbObjectId axisId = zorvUtils::AppendEntityToDB(axis);
    ASSERT_FALSE(axisId.isNull());
    // The axis is already open for read when it is passed in, so the helper has to manage beside
    // another reader.
    AcDbObjectPointer<AcDbObject> openAxis(axisId, AcDb::kForRead);
    ASSERT_TRUE(openAxis);
    EXPECT_EQ(zorvUtils::GetAxisElevation(openAxis.get()), 7.5);
    openAxis.close();
    EXPECT_TRUE(isClosed(axisId));
    AcDbObjectPointer<AcDbObject> openLine(lineId, AcDb::kForRead);
    EXPECT_EQ(zorvUtils::GetAxisElevation(openLine.get()), 0.0);
    EXPECT_EQ(zorvUtils::GetAxisElevation(nullptr), 0.0);
    VTLAxisEntity outside;
    outside.SetElevation(3.0);
    // An axis that is not in the database answers 0 even though it holds 3.0, so the elevation is
    // not simply taken from the pointer.
    EXPECT_EQ(zorvUtils::GetAxisElevation(&outside), 0.0);
}

}  // namespace
