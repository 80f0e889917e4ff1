/*
 * Checks how a drawing's stored version decides whether it counts as older than 2020, and how that
 * version is cached. The version is the fourth text of a record under the named objects
 * dictionary, which the fixture writes. The first check stores it in the static
 * `DbxUtils::versionMap` under the drawing's fingerprint GUID, and later checks answer from there
 * until the entry is removed.
 */
#include <gmock/gmock.h>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbXrecord.h"
#include "vantrel/frame/SteelDbxApp.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// A drawing that is the working one while the fixture lives, with the application's version record.
class VersionState : public testing::Test {
protected:
    VersionState() { acdbHostApplicationServices()->setWorkingDatabase(&database_); }
    ~VersionState() override {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        DbxUtils::versionMap.clear();
    }

    // The host allocates the text, so it is freed here once the CString has its copy.
    CString guid() const {
        ACHAR* text = nullptr;
        database_.getFingerprintGuid(text);
        CString result(text);
        delete[] text;
        return result;
    }

    /// Writes "STRUCTURE_DICT" / "VARIABLES_RECORD" with the given texts as its items.
    void writeRecord(std::initializer_list<const wchar_t*> items) {
        AcDbObjectPointer<AcDbDictionary> named(database_.namedObjectsDictionaryId(), AcDb::kForWrite);
        ASSERT_TRUE(named);
        AcDbObjectId structureId;
        if (named->getAt(L"STRUCTURE_DICT", structureId) != Acad::eOk) {
            auto structure = std::make_unique<AcDbDictionary>();
            // The unique_ptr still owns the dictionary if `setAt` fails. After success the
            // database owns it, so it is released and only closed.
            ASSERT_EQ(named->setAt(L"STRUCTURE_DICT", structure.get(), structureId), Acad::eOk);
            structure.release()->close();
        }
        AcDbObjectPointer<AcDbDictionary> structure(structureId, AcDb::kForWrite);
        ASSERT_TRUE(structure);
        AcDbObjectId recordId;
        if (structure->getAt(L"VARIABLES_RECORD", recordId) != Acad::eOk) {
            auto record = std::make_unique<AcDbXrecord>();
            ASSERT_EQ(structure->setAt(L"VARIABLES_RECORD", record.get(), recordId), Acad::eOk);
            record.release()->close();
        }
        AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
        resbuf* chain = nullptr;
        // `tail` points at the link to fill next, which keeps the items in order without a special
        // case for the first. At least one item is needed, as the chain is dereferenced below.
        resbuf** tail = &chain;
        for (const wchar_t* item : items) {
            *tail = acutBuildList(1, item, 0);
            tail = &(*tail)->rbnext;
        }
        ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
        acutRelRb(chain);
    }

    AcDbDatabase database_;
};

TEST_F(VersionState, OldReleasesAreMatchedExactly) {
    const struct {
        const wchar_t* version;
        bool older;
    } cases[] = {{L"19.0.0.0", true},   {L"17.0.0.1", true}, {L"20.0.0.0", false},
                 {L"19.0.0.0 ", false}, {L"19.0.0", false},  {L"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version \"" << CString(c.version).toUtf8() << "\"");
        // The drawing and its GUID stay the same for each case, so a cached version would answer
        // in place of the new record.
        DbxUtils::versionMap.clear();
        writeRecord({L"a", L"b", L"c", c.version});
        EXPECT_EQ(DbxUtils::CheckOlder2020Verion(&database_), c.older);
        EXPECT_EQ(DbxUtils::versionMap[guid()], c.version);
    }
}

TEST_F(VersionState, TheVersionIsReadOnceUntilTheDrawingIsUnloaded) {
    writeRecord({L"a", L"b", L"c"});
    EXPECT_TRUE(DbxUtils::CheckOlder2020Verion(&database_));
    EXPECT_EQ(DbxUtils::versionMap.count(guid()), 1u);

    writeRecord({L"a", L"b", L"c", L"21.0.0.0"});
    EXPECT_TRUE(DbxUtils::CheckOlder2020Verion(&database_));

    // The message carries no drawing; the fixture's is the working one, and its entry goes. The
    // next check reads the record afresh.
    EXPECT_EQ(theApp.dispatchMessage(AcRx::kUnloadDwgMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(DbxUtils::versionMap.count(guid()), 0u);
    EXPECT_FALSE(DbxUtils::CheckOlder2020Verion(&database_));
}

TEST_F(VersionState, ADrawingWithoutTheRecordCountsAsOld) {
    CString version;
    EXPECT_FALSE(DbxUtils::GetDrawingVersion(&database_, version));
    EXPECT_TRUE(DbxUtils::CheckOlder2020Verion(&database_));
    EXPECT_EQ(DbxUtils::versionMap[guid()], L"");

    writeRecord({L"a", L"b", L"c", L"20.0.0.0"});
    CString given(L"given");
    // A text that is not empty is left alone and the call reports false; the empty one below is
    // filled. The value comes from the record, since the map still holds an empty version.
    EXPECT_FALSE(DbxUtils::GetDrawingVersion(&database_, given));
    EXPECT_EQ(given, L"given");
    EXPECT_TRUE(DbxUtils::GetDrawingVersion(&database_, version));
    EXPECT_EQ(version, L"20.0.0.0");
    EXPECT_FALSE(DbxUtils::GetDrawingVersion(nullptr, version));
}

TEST(VersionMap, SetOverwritesAndRemoveForgets) {
    DbxUtils::setDicCompVers(L"G", L"19.0.0.0");
    DbxUtils::setDicCompVers(L"G", L"20.0.0.0");
    EXPECT_EQ(DbxUtils::versionMap[L"G"], L"20.0.0.0");
    // Keys are case-sensitive, so removing "g" leaves "G" in place.
    DbxUtils::removeDocumentMap(L"g");
    EXPECT_EQ(DbxUtils::versionMap.count(L"G"), 1u);
    DbxUtils::removeDocumentMap(L"G");
    EXPECT_TRUE(DbxUtils::versionMap.empty());
}

}  // namespace
