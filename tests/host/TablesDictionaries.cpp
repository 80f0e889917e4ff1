/*
 * Checks how dictionaries hold objects under names and how xrecords keep chains of typed values.
 * Records mostly go into the named objects dictionary through one helper, and the tests then look
 * at ids, entries and erased states. A new object belongs to the caller until the dictionary
 * accepts it; from then on the caller only closes it. What is open matters too: changing a
 * dictionary needs it open for write, and an entry that someone is reading cannot be replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbXrecord.h"

namespace {

// Releases the chain when the scope ends, also when a failed ASSERT leaves the test early. A copy
// of a guard would release the same chain twice, so use one guard per chain.
struct ChainGuard {
    resbuf* chain = nullptr;
    ~ChainGuard() { acutRelRb(chain); }
};

// Puts a new xrecord with the chain under the key of the dictionary; answers the status of `setAt`.
Acad::ErrorStatus putRecord(AcDbObjectId dictionaryId, const ACHAR* key, const resbuf* chain, AcDbObjectId& id) {
    // The dictionary stays open for write until the function returns, so a caller should not hold
    // it open itself.
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForWrite);
    auto* record = new AcDbXrecord();
    if (chain != nullptr) record->setFromRbChain(*chain);
    const Acad::ErrorStatus status = dictionary->setAt(key, record, id);
    if (status == Acad::eOk) {
        // After success the database owns the record and it must be closed, not deleted. After a
        // refusal nobody else owns it, so it is deleted.
        record->close();
    } else {
        delete record;
    }
    return status;
}

// The caller of newIterator owns the iterator, so it is deleted here while the dictionary is still
// open. The keys are copied, so they stay valid afterwards.
std::vector<std::wstring> keysOf(AcDbObjectId dictionaryId) {
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId);
    std::vector<std::wstring> keys;
    AcDbDictionaryIterator* iterator = dictionary->newIterator();
    for (; !iterator->done(); iterator->next()) keys.emplace_back(iterator->name());
    delete iterator;
    return keys;
}

class TablesDictionaries : public testing::Test {
protected:
    AcDbDatabase database;
    // Members are initialized in the order they are declared, so the database must stay above this
    // line.
    AcDbObjectId named = database.namedObjectsDictionaryId();
};

TEST_F(TablesDictionaries, KeysAreExactAndKeepTheirOrder) {
    AcDbObjectId zebra, alpha, upper;
    ASSERT_EQ(putRecord(named, L"ZEBRA", nullptr, zebra), Acad::eOk);
    ASSERT_EQ(putRecord(named, L"alpha", nullptr, alpha), Acad::eOk);
    ASSERT_EQ(putRecord(named, L"ALPHA", nullptr, upper), Acad::eOk);
    EXPECT_NE(alpha, upper);

    AcDbObjectPointer<AcDbDictionary> dictionary(named);
    AcDbObjectId found;
    EXPECT_EQ(dictionary->getAt(L"Alpha", found), Acad::eKeyNotFound);
    // The number behind the name is checked as well, so renumbering the status codes would fail
    // here.
    EXPECT_EQ(static_cast<int>(Acad::eKeyNotFound), 22);
    EXPECT_EQ(dictionary->getAt(L"alpha", found), Acad::eOk);
    EXPECT_EQ(found, alpha);
    std::wstring key;
    EXPECT_EQ(dictionary->nameAt(upper, key), Acad::eOk);
    EXPECT_EQ(key, L"ALPHA");
    dictionary.close();

    const std::vector<std::wstring> keys = keysOf(named);
    ASSERT_GE(keys.size(), 3u);
    // Only the last three keys are compared, because a new database may have entries of its own.
    // The size check before it keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::wstring>(keys.end() - 3, keys.end()),
              (std::vector<std::wstring>{L"ZEBRA", L"alpha", L"ALPHA"}));
}

TEST_F(TablesDictionaries, SettingAKeyAgainErasesTheObjectItHeld) {
    AcDbObjectId first, second;
    ASSERT_EQ(putRecord(named, L"ENTRY", nullptr, first), Acad::eOk);
    ASSERT_EQ(putRecord(named, L"ENTRY", nullptr, second), Acad::eOk);
    // Replacing an entry erases the old object rather than leaving it in the database without a
    // name.
    EXPECT_TRUE(first.isErased());
    AcDbObjectPointer<AcDbDictionary> dictionary(named);
    AcDbObjectId found;
    EXPECT_EQ(dictionary->getAt(L"ENTRY", found), Acad::eOk);
    EXPECT_EQ(found, second);
}

TEST_F(TablesDictionaries, ReplacingAnOpenObjectChangesNothing) {
    AcDbObjectId held, refused;
    ASSERT_EQ(putRecord(named, L"HELD", nullptr, held), Acad::eOk);
    AcDbObjectPointer<AcDbXrecord> reader(held);
    // The replacement would have to erase the held record, which is open for reading. The call is
    // refused, the helper deletes its new record, and the entry keeps the old id.
    EXPECT_EQ(putRecord(named, L"HELD", nullptr, refused), Acad::eWasOpenForRead);
    reader.close();
    EXPECT_FALSE(held.isErased());
    AcDbObjectPointer<AcDbDictionary> dictionary(named);
    AcDbObjectId found;
    EXPECT_EQ(dictionary->getAt(L"HELD", found), Acad::eOk);
    EXPECT_EQ(found, held);
}

TEST_F(TablesDictionaries, RemovingAndErasingDropTheEntry) {
    AcDbObjectId kept, erased;
    ASSERT_EQ(putRecord(named, L"KEPT", nullptr, kept), Acad::eOk);
    ASSERT_EQ(putRecord(named, L"ERASED", nullptr, erased), Acad::eOk);
    {
        // The record is erased directly, not through its dictionary, yet the lookups below no
        // longer find its key.
        AcDbObjectPointer<AcDbXrecord> record(erased, AcDb::kForWrite);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    AcDbObjectPointer<AcDbDictionary> dictionary(named, AcDb::kForWrite);
    AcDbObjectId found;
    EXPECT_FALSE(dictionary->has(L"ERASED"));
    EXPECT_EQ(dictionary->remove(L"ERASED"), Acad::eKeyNotFound);
    const int before = dictionary->numEntries();
    EXPECT_EQ(dictionary->remove(L"KEPT", found), Acad::eOk);
    EXPECT_EQ(found, kept);
    EXPECT_EQ(dictionary->numEntries(), before - 1);
    // Removing an entry only takes it out of the dictionary; the object itself is not erased.
    EXPECT_FALSE(kept.isErased());
    EXPECT_EQ(dictionary->setAt(L"", nullptr, found), Acad::eInvalidInput);
}

TEST_F(TablesDictionaries, TakesObjectsOnlyOfItsOwnDatabaseWhileOpenForWrite) {
    AcDbDatabase other;
    AcDbObjectPointer<AcDbDictionary> foreign(other.namedObjectsDictionaryId(), AcDb::kForWrite);
    AcDbObjectId id;
    {
        AcDbObjectPointer<AcDbDictionary> dictionary(named, AcDb::kForWrite);
        // The object offered already lives in the other database, so it is refused and the key is
        // not added.
        EXPECT_EQ(dictionary->setAt(L"FOREIGN", foreign.get(), id), Acad::eAlreadyInDb);
    }
    AcDbObjectPointer<AcDbDictionary> readOnly(named);
    // The record can live on the stack only because the refused call does not take ownership of
    // it.
    AcDbXrecord record;
    EXPECT_EQ(readOnly->setAt(L"KEY", &record, id), Acad::eNotOpenForWrite);
    EXPECT_FALSE(readOnly->has(L"FOREIGN"));
    EXPECT_FALSE(readOnly->has(L"KEY"));
    // Neither refusal wrote to the id, so it is still null.
    EXPECT_TRUE(id.isNull());
}

TEST_F(TablesDictionaries, NestedRecordGivesItsFourthText) {
    // The list holds pairs of group code and value, and the single 0 ends it. The fourth pair is
    // the text that the test looks for.
    ChainGuard chain{acutBuildList(70, 3, 40, 12.5, 1, L"Vantrel", 1, L"19.0.0.0", 0)};
    AcDbObjectId nested, record;
    {
        AcDbObjectPointer<AcDbDictionary> dictionary(named, AcDb::kForWrite);
        auto* inner = new AcDbDictionary();
        ASSERT_EQ(dictionary->setAt(L"STRUCTURE_DICT", inner, nested), Acad::eOk);
        // The helper opens this dictionary again for write, so it has to be closed first.
        inner->close();
    }
    ASSERT_EQ(putRecord(nested, L"VARIABLES_RECORD", chain.chain, record), Acad::eOk);

    AcDbObjectPointer<AcDbDictionary> outer(named);
    AcDbObject* object = nullptr;
    // This form of getAt opens the object as well, so the caller must close what it gets.
    ASSERT_EQ(outer->getAt(L"STRUCTURE_DICT", object, AcDb::kForRead), Acad::eOk);
    auto* inner = AcDbDictionary::cast(object);
    ASSERT_NE(inner, nullptr);
    AcDbObject* found = nullptr;
    ASSERT_EQ(inner->getAt(L"VARIABLES_RECORD", found, AcDb::kForRead), Acad::eOk);
    inner->close();
    ChainGuard copy;
    ASSERT_EQ(AcDbXrecord::cast(found)->rbChain(&copy.chain), Acad::eOk);
    found->close();
    // The chain's head is the first value, so three steps lead to the fourth.
    const resbuf* fourth = copy.chain->rbnext->rbnext->rbnext;
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(acdbGroupCodeToType(fourth->restype), AcDb::kDwgText);
    EXPECT_EQ(std::wstring(fourth->resval.rstring), L"19.0.0.0");
    EXPECT_EQ(copy.chain->resval.rint, 3);
    EXPECT_EQ(copy.chain->rbnext->resval.rreal, 12.5);
}

TEST(TablesXrecords, RefusesWhatItCannotKeepAndStaysAsItWas) {
    AcDbXrecord record;
    ChainGuard good{acutBuildList(1, L"kept", 0)};
    ASSERT_EQ(record.setFromRbChain(*good.chain), Acad::eOk);
    // The first link is an acceptable text and the second, with group 330, is refused. A record
    // that took links over one at a time would have lost its old contents by then.
    resbuf pointer{nullptr, 330, {}};
    resbuf text{&pointer, 1, {}};
    // These links and texts are not allocated by acutBuildList, so they must not be given to
    // acutRelRb or a guard.
    text.resval.rstring = const_cast<ACHAR*>(L"lost");
    EXPECT_EQ(record.setFromRbChain(text), Acad::eInvalidInput);
    resbuf nullText{nullptr, 1, {}};
    EXPECT_EQ(record.setFromRbChain(nullText), Acad::eInvalidInput);
    ChainGuard copy;
    ASSERT_EQ(record.rbChain(&copy.chain), Acad::eOk);
    ASSERT_NE(copy.chain, nullptr);
    EXPECT_EQ(std::wstring(copy.chain->resval.rstring), L"kept");
    EXPECT_EQ(copy.chain->rbnext, nullptr);

    AcDbXrecord empty;
    // The pointer starts non-null to show that a record without data sets it to null.
    resbuf* none = &text;
    EXPECT_EQ(empty.rbChain(&none), Acad::eOk);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
