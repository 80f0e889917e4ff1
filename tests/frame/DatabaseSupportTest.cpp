/*
 * Tests the helpers for identifiers, layers and entities against a real database object. The
 * fixture makes its own database the working one, which the helpers use without being handed it,
 * and withdraws it afterwards. Layer and entity results are read back from the database or from
 * the ids, so the tests cover both the answer and its effect.
 */
#include <gmock/gmock.h>

#include <cwctype>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/database/tables/AcDbViewport.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

class DatabaseSupport : public testing::Test {
protected:
    DatabaseSupport() { acdbHostApplicationServices()->setWorkingDatabase(&database_); }
    // Runs before database_ is destroyed, so the host is not left with a pointer to a dead
    // database.
    ~DatabaseSupport() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    /// The layer's locked, off and plottable flags; false when there is no such layer.
    bool layerFlags(const wchar_t* name, bool& locked, bool& off, bool& plottable) {
        AcDbObjectPointer<AcDbLayerTable> table(database_.layerTableId());
        AcDbLayerTableRecord* layer = nullptr;
        // Leaves the three flags as they were when the layer is missing, so callers must look at
        // the result first.
        if (!table || table->getAt(name, layer, AcDb::kForRead) != Acad::eOk) return false;
        locked = layer->isLocked();
        off = layer->isOff();
        plottable = layer->isPlottable();
        // An object left open for reading could not be opened for writing by the next
        // createNewLayer.
        layer->close();
        return true;
    }

    /// A new entity appended to model space and closed.
    AcDbObjectId appended() {
        AcDbObjectId id;
        auto* entity = new AcDbViewport();
        EXPECT_EQ(DbxUtils::appendEnt(entity, id), 5100);
        // The database owns the entity once it is appended, so it is closed, not deleted. Left
        // open, it could not be erased later.
        entity->close();
        return id;
    }

    AcDbDatabase database_;
};

TEST(Guid, IsUpperCaseInFiveGroups) {
    const CString guid = DbxUtils::GenerateGUID();
    ASSERT_EQ(guid.GetLength(), 36);
    // Groups of 8, 4, 4, 4 and 12 digits with four hyphens make 36 characters.
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(guid[i], L'-');
        } else {
            EXPECT_TRUE(std::iswxdigit(guid[i]) && !std::iswlower(guid[i])) << i;
        }
    }
    EXPECT_NE(DbxUtils::GenerateGUID(), guid);
}

TEST_F(DatabaseSupport, ANewLayerTakesItsFlagsAnExistingOneOnlyItsPlottableFlag) {
    bool locked = false, off = false, plottable = false;
    EXPECT_TRUE(DbxUtils::createNewLayer(L"Steel", true, true, false));
    ASSERT_TRUE(layerFlags(L"Steel", locked, off, plottable));
    EXPECT_TRUE(locked && off && !plottable);

    // The answer is false because the layer exists. Locked and off stay true although false is
    // passed; only plottable changes.
    EXPECT_FALSE(DbxUtils::createNewLayer(L"Steel", false, false, true));
    ASSERT_TRUE(layerFlags(L"Steel", locked, off, plottable));
    EXPECT_TRUE(locked && off && plottable);

    DbxUtils::CreateDefpointsLayer();
    // The second call meets the layer made by the first and must leave it usable.
    DbxUtils::CreateDefpointsLayer();
    ASSERT_TRUE(layerFlags(L"Defpoints", locked, off, plottable));
    EXPECT_FALSE(locked || off);

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_FALSE(DbxUtils::createNewLayer(L"Other", false, false, true));
}

TEST_F(DatabaseSupport, AppendAndEraseAnswerTheirCodes) {
    AcDbObjectId id;
    EXPECT_EQ(DbxUtils::appendEnt(nullptr, id), -5001);
    const AcDbObjectId first = appended(), second = appended();
    EXPECT_FALSE(first.isNull());

    // The null id in the middle pins how a gap is treated: the entity before it is erased and its
    // entry set to null, the one after it is left alone, and the answer is still 5100.
    AcArray<AcDbObjectId> ids{first, AcDbObjectId(), second};
    EXPECT_EQ(DbxUtils::deleteEnt(ids, true), 5100);
    EXPECT_TRUE(ids[0].isNull());
    EXPECT_EQ(ids[2], second);
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(second.isErased());

    AcArray<AcDbObjectId> none;
    EXPECT_EQ(DbxUtils::deleteEnt(none, true), -5001);
    AcDbObjectId single = second;
    // With false the id keeps its value after the erase, so the next call meets an entity already
    // erased and answers -5001.
    EXPECT_EQ(DbxUtils::deleteEnt(single, false), 5100);
    EXPECT_EQ(single, second);
    EXPECT_EQ(DbxUtils::deleteEnt(single, true), -5001);
    AcDbObjectId null;
    EXPECT_EQ(DbxUtils::deleteEnt(null, true), -5001);
}

}  // namespace
