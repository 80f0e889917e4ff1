/*
 * Drives a drawing database through its public calls: objects are added, closed, reopened in a
 * given mode, erased and looked up by handle, and the status answered is compared with the one
 * expected. Most tests share a fixture holding a fresh database and add closed notes to it, since
 * an object still open for write can't be opened again. Refusals are checked as closely as
 * successes. The tests of handle text, the working database, fingerprints and root ids stand
 * outside the fixture.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbRecordingFiler.h"

namespace {

// GoogleTest builds a new fixture for each test, so handles, ids and object counts never carry
// over from one to the next.
class Database : public testing::Test {
protected:
    // Starts with no objects listed: tests that count `objectIds()` rely on it, expecting 2 after
    // two additions.
    AcDbDatabase database{false};

    // The note is closed on return, so the caller can open it in any mode. Passing
    // `DbTestNote::kKeep` makes one that refuses to be erased.
    AcDbObjectId addNote(Adesk::Int32 number) {
        auto* note = new DbTestNote();
        note->number = number;
        return addClosed(database, note);
    }
};

}  // namespace

// With no database behind it, a note has no open state to lose: closing succeeds and leaves it
// writable, and upgrading succeeds too.
TEST_F(Database, ObjectOutsideADatabaseIsOpenForReadAndWrite) {
    DbTestNote note;
    EXPECT_TRUE(note.isReadEnabled());
    EXPECT_TRUE(note.isWriteEnabled());
    EXPECT_TRUE(note.objectId().isNull());
    EXPECT_EQ(note.database(), nullptr);
    EXPECT_EQ(note.close(), Acad::eOk);
    EXPECT_TRUE(note.isWriteEnabled());
    EXPECT_EQ(note.upgradeOpen(), Acad::eOk);
}

// A new object counts as new only until its first close. Adding it again is refused even when
// closed, because it keeps its id, and the refused additions leave the count at 2.
TEST_F(Database, AddedObjectGetsTheNextHandleAndStaysOpenForWrite) {
    auto* first = new DbTestNote();
    auto* second = new DbTestNote();
    AcDbObjectId firstId;
    AcDbObjectId secondId;
    ASSERT_EQ(database.addAcDbObject(firstId, first), Acad::eOk);
    ASSERT_EQ(database.addAcDbObject(secondId, second), Acad::eOk);
    EXPECT_EQ(firstId.handle().value() + 1, secondId.handle().value());
    EXPECT_EQ(first->objectId(), firstId);
    EXPECT_EQ(firstId.database(), &database);
    EXPECT_EQ(firstId.objectClass(), DbTestNote::desc());
    EXPECT_TRUE(first->isWriteEnabled());
    EXPECT_TRUE(first->isNewObject());
    EXPECT_EQ(first->close(), Acad::eOk);
    EXPECT_FALSE(first->isReadEnabled());
    EXPECT_FALSE(first->isNewObject());
    EXPECT_EQ(database.addAcDbObject(first), Acad::eAlreadyInDb);
    EXPECT_EQ(database.addAcDbObject(nullptr), Acad::eNullObjectPointer);
    second->close();
    EXPECT_EQ(database.objectIds().length(), 2);
}

TEST_F(Database, OpeningAnswersAStatusForEveryRefusal) {
    const AcDbObjectId note = addNote(1);
    const AcDbObjectId erased = addNote(2);
    {
        // The scope closes this writer before the table below opens the same note.
        AcDbObjectPointer<DbTestNote> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    AcDbObjectId dangling;
    // Asking with `true` makes an id for a handle that has no object, so opening it answers
    // `eKeyNotFound` rather than `eNullObjectId`.
    database.getAcDbObjectId(dangling, true, AcDbHandle(0x500));

    const struct {
        const char* what;
        AcDbObjectId id;
        AcDb::OpenMode mode;
        bool openErased;
        const AcRxClass* requiredClass;
        Acad::ErrorStatus status;
    } cases[] = {
        {"null id", AcDbObjectId::kNull, AcDb::kForRead, false, nullptr, Acad::eNullObjectId},
        {"no object", dangling, AcDb::kForRead, false, nullptr, Acad::eKeyNotFound},
        {"erased", erased, AcDb::kForRead, false, nullptr, Acad::eWasErased},
        {"erased, asked for", erased, AcDb::kForRead, true, nullptr, Acad::eOk},
        {"wrong class", note, AcDb::kForRead, false, AcDbEntity::desc(), Acad::eNotThatKindOfClass},
        {"right class", note, AcDb::kForWrite, false, DbTestNote::desc(), Acad::eOk},
        {"notify", note, AcDb::kForNotify, false, nullptr, Acad::eInvalidOpenState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as a non-null junk address, so the null check below proves that a refused open
        // clears the pointer. It is never dereferenced: a successful open replaces it.
        AcDbObject* object = reinterpret_cast<AcDbObject*>(1);
        EXPECT_EQ(acdbOpenObject(object, c.id, c.mode, c.openErased, c.requiredClass), c.status);
        EXPECT_EQ(object != nullptr, c.status == Acad::eOk);
        // Closed within its own row, so no later row meets a note that is still open.
        if (object != nullptr) object->close();
    }
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, note, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(entity, nullptr);
}

TEST_F(Database, ReadersShareAndAWriterIsAlone) {
    const AcDbObjectId id = addNote(1);
    DbTestNote* reader = nullptr;
    DbTestNote* second = nullptr;
    DbTestNote* writer = nullptr;
    ASSERT_EQ(acdbOpenObject(reader, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(second, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(reader, second);
    EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eWasOpenForRead);
    // Upgrading needs a sole reader: it is refused while `second` also holds the note, and works
    // once that one closes.
    EXPECT_EQ(reader->upgradeOpen(), Acad::eWasOpenForRead);
    second->close();
    ASSERT_EQ(reader->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(reader->isWriteEnabled());
    EXPECT_EQ(acdbOpenObject(second, id, AcDb::kForRead), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
    ASSERT_EQ(reader->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(reader->isWriteEnabled());
    EXPECT_EQ(reader->close(), Acad::eOk);
    // Two opens were matched by two closes, so a third close has nothing left to end.
    EXPECT_EQ(reader->close(), Acad::eInvalidOpenState);

    // A closed object keeps its address.
    ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(writer, reader);
    writer->close();
}

TEST_F(Database, GuardClosesWhenItGoes) {
    const AcDbObjectId id = addNote(5);
    {
        AcDbObjectPointer<DbTestNote> note(id, AcDb::kForWrite);
        ASSERT_EQ(note.openStatus(), Acad::eOk);
        EXPECT_EQ(note->number, 5);
    }
    // Opening for write again succeeds only because the first guard closed the note at the end of
    // its scope.
    AcDbObjectPointer<DbTestNote> again(id, AcDb::kForWrite);
    EXPECT_EQ(again.openStatus(), Acad::eOk);
    // The note is still open for write through `again`, yet the answer names the class: the kind
    // is checked before the open state.
    AcDbObjectPointer<AcDbEntity> wrong(id);
    EXPECT_EQ(wrong.openStatus(), Acad::eNotThatKindOfClass);
    EXPECT_FALSE(wrong);
}

TEST_F(Database, EraseNeedsWriteAccessAndTheObjectsConsent) {
    const AcDbObjectId id = addNote(1);
    const AcDbObjectId kept = addNote(DbTestNote::kKeep);
    {
        AcDbObjectPointer<DbTestNote> reader(id);
        EXPECT_EQ(reader->erase(), Acad::eNotOpenForWrite);
    }
    {
        AcDbObjectPointer<DbTestNote> writer(id, AcDb::kForWrite);
        EXPECT_EQ(writer->erase(), Acad::eOk);
        EXPECT_EQ(writer->erase(), Acad::eWasErased);
        EXPECT_TRUE(id.isErased());
        // Passing `false` takes the erasure back, so the note can be erased once more below.
        EXPECT_EQ(writer->erase(false), Acad::eOk);
        EXPECT_FALSE(writer->isErased());
        EXPECT_EQ(writer->erase(), Acad::eOk);
    }
    {
        AcDbObjectPointer<DbTestNote> writer(kept, AcDb::kForWrite);
        // The note's `subErase` answers `eNotApplicable` for the number 99; `erase` passes that on
        // and leaves the note unerased.
        EXPECT_EQ(writer->erase(), Acad::eNotApplicable);
        EXPECT_FALSE(writer->isErased());
    }
    // The erased note is left out of the plain list and counted only when erased ones are asked
    // for: 1 against 2.
    EXPECT_EQ(database.objectIds().length(), 1);
    EXPECT_EQ(database.objectIds(true).length(), 2);
}

TEST_F(Database, AccessAssertionsStopTheHost) {
    auto* marker = new DbTestMarker();
    const AcDbObjectId id = addClosed(database, marker);
    // Turns an abort into an exception while in scope. The reader, declared later, is destroyed
    // first, so it closes while the catcher is still in place.
    AbortCatcher catcher;
    EXPECT_THROW(marker->assertReadEnabled(), AbortCatcher::Aborted);
    EXPECT_THROW(marker->setColorIndex(3), AbortCatcher::Aborted);
    AcDbObjectPointer<DbTestMarker> reader(id);
    EXPECT_NO_THROW(reader->assertReadEnabled());
    EXPECT_THROW(reader->assertWriteEnabled(), AbortCatcher::Aborted);
}

TEST_F(Database, HandlesMakeIdsOnRequest) {
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(0x40)), Acad::eKeyNotFound);
    EXPECT_EQ(database.getAcDbObjectId(id, false, AcDbHandle()), Acad::eInvalidInput);
    ASSERT_EQ(database.getAcDbObjectId(id, true, AcDbHandle(0x40)), Acad::eOk);
    // The id carries its handle but isn't valid, as no object stands behind it yet.
    EXPECT_FALSE(id.isValid());
    EXPECT_EQ(id.handle().value(), 0x40U);
    AcDbObjectId same;
    database.getAcDbObjectId(same, false, AcDbHandle(0x40));
    EXPECT_EQ(same, id);
    EXPECT_GT(database.handseed().value(), 0x40U);
    // New objects never take a handle that is spoken for.
    EXPECT_NE(addNote(1).handle().value(), 0x40U);
}

TEST(DatabaseHandle, TextAndDigits) {
    EXPECT_EQ(AcDbHandle(0x2AF).text(), L"2AF");
    EXPECT_EQ(AcDbHandle().text(), L"0");
    EXPECT_EQ(AcDbHandle(L"2af").value(), 0x2AFU);
    // One character that isn't a hex digit makes the whole handle null, rather than keeping the
    // leading 2.
    EXPECT_TRUE(AcDbHandle(L"2G").isNull());
    // Three places hold two digits and the terminator; 2AF needs four, so the call answers false
    // and leaves the text cut to 2A.
    ACHAR buffer[3];
    EXPECT_FALSE(AcDbHandle(0x2AF).getIntoAsciiBuffer(buffer, 3));
    EXPECT_EQ(std::wstring(buffer), L"2A");
}

TEST(DatabaseWorking, WorkingDatabaseMayBeAbsentAndForgetsADeletedOne) {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // The services object outlives this test, so the working database is saved here and put back
    // at the end. The checks are `EXPECT_`, which carry on after a failure and so still reach that
    // line.
    AcDbDatabase* previous = services->workingDatabase();
    services->setWorkingDatabase(nullptr);
    EXPECT_EQ(services->workingDatabase(), nullptr);
    {
        AcDbDatabase database(false);
        services->setWorkingDatabase(&database);
        EXPECT_EQ(services->workingDatabase(), &database);
    }
    EXPECT_EQ(services->workingDatabase(), nullptr);
    services->setWorkingDatabase(previous);
}

TEST(DatabaseGuid, EachDrawingHasItsOwnFingerprint) {
    AcDbDatabase first(false);
    AcDbDatabase second(false);
    ACHAR* firstGuid = nullptr;
    ACHAR* secondGuid = nullptr;
    ASSERT_EQ(first.getFingerprintGuid(firstGuid), Acad::eOk);
    ASSERT_EQ(second.getFingerprintGuid(secondGuid), Acad::eOk);
    const std::wstring text(firstGuid);
    EXPECT_NE(text, std::wstring(secondGuid));
    // Each call hands out a newly allocated string that the caller must free with `delete[]`.
    delete[] firstGuid;
    delete[] secondGuid;
    EXPECT_THAT(std::string(text.begin(), text.end()),
                testing::MatchesRegex("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"));
    EXPECT_EQ(first.setFingerprintGuid(L""), Acad::eInvalidInput);
    // The text is kept as given, though it lacks the hex groups matched above.
    ASSERT_EQ(first.setFingerprintGuid(L"{given}"), Acad::eOk);
    first.getFingerprintGuid(firstGuid);
    EXPECT_EQ(std::wstring(firstGuid), L"{given}");
    delete[] firstGuid;
}

TEST(DatabaseRoots, RootObjectsAreIdsOfTheirOwnDrawing) {
    AcDbDatabase database(false);
    const AcDbObjectId id = addClosed(database, new DbTestNote());
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(database.setRootObjectId(L"NotesRoot", id), Acad::eOk);
    EXPECT_EQ(database.rootObjectId(L"NotesRoot"), id);
    EXPECT_TRUE(database.rootObjectId(L"Other").isNull());
    AcDbDatabase other(false);
    // The id belongs to the first drawing, so another one refuses it as a root.
    EXPECT_EQ(other.setRootObjectId(L"NotesRoot", id), Acad::eInvalidInput);
}
