/*
 * Covers the full round of a drawing file: fill a database, save it, read it into another and
 * compare, including what happens when the file, an object or a class fails. The fixture's fill
 * builds the standard drawing and records the ids of its note and marker, whose handles the tests
 * use to find the same objects in a second database. Several tests save what they have read and
 * compare the two files byte for byte, which shows that data no class could interpret was kept.
 * Others damage a file or make a save fail and check that the earlier drawing or file survives.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbProxy.h"

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty vector, not an error.
std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The offset of the first occurrence of the text's code points, as a drawing file stores them, or -1.
long offsetOfText(const std::vector<char>& bytes, const std::wstring& text) {
    std::vector<char> pattern;
    for (const wchar_t c : text) {
        // Each character becomes four bytes, lowest first: 'D', 0x44, is stored as 44 00 00 00.
        for (int i = 0; i < 4; ++i)
            pattern.push_back(static_cast<char>((static_cast<std::uint32_t>(c) >> (8 * i)) & 0xFF));
    }
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return found == bytes.end() ? -1 : static_cast<long>(found - bytes.begin());
}

class DrawingFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("drawing-file-test-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    const fs::path& folder() const { return folder_; }
    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }
    // The order of the entries is unspecified, so use the number of files or sort them first.
    std::vector<fs::path> filesInFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
        return files;
    }

    /// A drawing with a note, a marker on layer "Steel" that refers to the note, an erased note, and a root.
    void fill(AcDbDatabase& database) {
        auto* note = new DbTestNote();
        note->number = 42;
        noteId = addClosed(database, note);
        auto* marker = new DbTestMarker();
        // A tiny value such as 1e-12 would be lost by a format that rounds to a few decimals; the
        // test compares it exactly.
        marker->position.set(1.5, -2, 1e-12);
        marker->size = 3;
        marker->label = L"B\u00E9am 7";
        marker->target = noteId;
        marker->setLayer(L"Steel");
        marker->setColorIndex(1);
        AcDbObjectId markerId;
        // The marker is added here without addClosed, because it must still be open when its owner
        // is set two lines below.
        database.addAcDbObject(markerId, marker);
        marker->setOwnerId(noteId);
        marker->close();
        this->markerId = markerId;
        // This note is added and then erased, so three objects enter the drawing but only two are
        // expected back from the file.
        auto* erased = new DbTestNote();
        database.addAcDbObject(erased);
        erased->erase();
        erased->close();
        database.setRootObjectId(L"NotesRoot", noteId);
    }

    // Set by fill and valid for the database it filled. To find the objects in another database,
    // go through their handles.
    AcDbObjectId noteId;
    AcDbObjectId markerId;

private:
    fs::path folder_;
};

}  // namespace

TEST_F(DrawingFile, SavedDrawingIsReadBackEqual) {
    AcDbDatabase saved(false);
    fill(saved);
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk);
    // A successful save leaves the error text empty.
    EXPECT_EQ(std::wstring(saved.lastFileError()), L"");

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk) << std::wstring(read.lastFileError());
    EXPECT_EQ(std::wstring(read.filename()), file("a.vdw"));
    // getFingerprintGuid hands out a new string each time, which the caller has to free with
    // delete[].
    ACHAR* savedGuid = nullptr;
    ACHAR* readGuid = nullptr;
    saved.getFingerprintGuid(savedGuid);
    read.getFingerprintGuid(readGuid);
    EXPECT_EQ(std::wstring(savedGuid), std::wstring(readGuid));
    delete[] savedGuid;
    delete[] readGuid;

    ASSERT_EQ(read.objectIds().length(), 2);
    AcDbObjectId note;
    AcDbObjectId marker;
    ASSERT_EQ(read.getAcDbObjectId(note, false, noteId.handle()), Acad::eOk);
    ASSERT_EQ(read.getAcDbObjectId(marker, false, markerId.handle()), Acad::eOk);
    // The root must lead to the note of the database that was read, so it is compared with the id
    // looked up there and not with noteId.
    EXPECT_EQ(read.rootObjectId(L"NotesRoot"), note);
    AcDbObjectPointer<DbTestNote> readNote(note);
    ASSERT_EQ(readNote.openStatus(), Acad::eOk);
    EXPECT_EQ(readNote->number, 42);
    AcDbObjectPointer<DbTestMarker> readMarker(marker);
    ASSERT_EQ(readMarker.openStatus(), Acad::eOk);
    EXPECT_EQ(readMarker->position.x, 1.5);
    EXPECT_EQ(readMarker->position.z, 1e-12);
    EXPECT_EQ(readMarker->label, L"B\u00E9am 7");
    // The reference and the owner come back as ids of the new database, both leading to the note
    // that was read.
    EXPECT_EQ(readMarker->target, note);
    EXPECT_EQ(readMarker->ownerId(), note);
    EXPECT_EQ(std::wstring(readMarker->layer()), L"Steel");
    EXPECT_EQ(readMarker->colorIndex(), 1);
    EXPECT_FALSE(readMarker->isNewObject());
    // New objects continue after the handles of the file.
    EXPECT_GT(read.handseed(), markerId.handle());
}

TEST_F(DrawingFile, MissingCutOffAndDamagedFilesAreClearErrors) {
    AcDbDatabase database(false);
    EXPECT_EQ(database.readDwgFile(file("none.vdw").c_str()), Acad::eFileNotFound);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(file("none.vdw")));
    // An empty name makes the path of the test folder itself, which exists but is no file; hence
    // an access error and not "not found".
    EXPECT_EQ(database.readDwgFile(file("").c_str()), Acad::eFileAccessError);

    AcDbDatabase saved(false);
    fill(saved);
    saved.saveAs(file("whole.vdw").c_str());
    const std::vector<char> whole = bytesOf(folder() / "whole.vdw");
    // Added after the first failing reads, this note stands for a drawing in use: it must outlive
    // every refused file below.
    const AcDbObjectId kept = addClosed(database, new DbTestNote());
    // Every length from an empty file to one byte short is tried, so there is no point at which a
    // cut file passes for a complete one.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeBytes(folder() / "cut.vdw", std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(length)));
        ASSERT_EQ(database.readDwgFile(file("cut.vdw").c_str()), Acad::eDamagedFile) << length;
        ASSERT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(file("cut.vdw")));
    }
    std::vector<char> longer = whole;
    // A single extra byte at the end is refused too, so the reader has to check that the file ends
    // where the drawing does.
    longer.push_back(0);
    writeBytes(folder() / "long.vdw", longer);
    EXPECT_EQ(database.readDwgFile(file("long.vdw").c_str()), Acad::eDamagedFile);
    // A failed read leaves the drawing as it was.
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(database.objectIds().length(), 1);
}

TEST_F(DrawingFile, DamagedFrameNamesTheFileAndTheOffset) {
    AcDbDatabase saved(false);
    fill(saved);
    saved.saveAs(file("a.vdw").c_str());
    std::vector<char> bytes = bytesOf(folder() / "a.vdw");
    // The marker's frame starts with the marker "VFRM" in front of its kind byte and class name.
    const long className = offsetOfText(bytes, L"DbTestMarker");
    // Nine bytes of the frame come before the name's characters: 4 of "VFRM", 1 for the kind and 4
    // more. The check keeps frameStart positive and also catches -1 for a name that was not found.
    // A name at 200 would mean a frame at 191.
    ASSERT_GT(className, 9);
    const long frameStart = className - 4 - 1 - 4;
    // The name takes 12 * 4 = 48 bytes and the changed byte lies 92 after its start, so the name
    // and what precedes it stay intact. XOR with 0x10 flips one bit and so changes the byte
    // whatever its value.
    bytes[static_cast<std::size_t>(className + 4 * 13 + 40)] ^= 0x10;
    writeBytes(folder() / "a.vdw", bytes);

    AcDbDatabase read(false);
    EXPECT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eDamagedFile);
    const std::wstring message = read.lastFileError();
    EXPECT_THAT(message, testing::HasSubstr(file("a.vdw")));
    // The offset reported is the start of the damaged frame, not the changed byte. The colon
    // closes the number, so 191 is not taken for the start of 1915.
    EXPECT_THAT(message, testing::HasSubstr(L"offset " + std::to_wstring(frameStart) + L":"));
    EXPECT_THAT(message, testing::HasSubstr(L"checksum"));
    EXPECT_TRUE(read.objectIds().isEmpty());

    writeBytes(folder() / "b.vdw", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'r', 'a', 'w', 'i', 'n', 'g'});
    EXPECT_EQ(read.readDwgFile(file("b.vdw").c_str()), Acad::eDamagedFile);
    // A file that is wrong from its first bytes is reported at offset 0.
    EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"offset 0:"));
}

TEST_F(DrawingFile, FailedSaveLeavesTheOldFileWhole) {
    AcDbDatabase database(false);
    fill(database);
    ASSERT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eOk);
    const std::vector<char> before = bytesOf(folder() / "a.vdw");

    auto* failing = new DbTestNote();
    // The note is added after the drawing was saved once, so there is an old file to lose when the
    // second save fails.
    failing->failSaving = true;
    addClosed(database, failing);
    EXPECT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eFilerError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"DbTestNote"));
    EXPECT_EQ(bytesOf(folder() / "a.vdw"), before);
    // One entry means that the failed save has removed whatever it had started to write.
    EXPECT_EQ(filesInFolder().size(), 1U);

    // With the note able to save again, the failures below can come only from the paths.
    failing->failSaving = false;
    fs::create_directory(folder() / "taken.vdw");
    EXPECT_EQ(database.saveAs(file("taken.vdw").c_str()), Acad::eFileAccessError);
    EXPECT_TRUE(fs::is_directory(folder() / "taken.vdw"));
    // The entries are a.vdw and the folder taken.vdw, with nothing left over from the refused
    // save.
    EXPECT_EQ(filesInFolder().size(), 2U);
    // The save does not create missing folders; it fails instead.
    EXPECT_EQ(database.saveAs(file("missing/a.vdw").c_str()), Acad::eFileAccessError);
}

TEST_F(DrawingFile, UnknownClassesBecomeProxiesThatAreSavedUnchanged) {
    AcDbDatabase saved(false);
    fill(saved);
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk);
    const std::vector<char> original = bytesOf(folder() / "a.vdw");

    // With the class gone from the registry, the reader finds a class name in the file that it
    // cannot create an object for.
    deleteAcRxClass(DbTestMarker::desc());
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    AcDbObjectId marker;
    read.getAcDbObjectId(marker, false, markerId.handle());
    {
        // The block closes the proxy before the drawing is saved.
        AcDbObjectPointer<AcDbProxyEntity> proxy(marker);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(proxy->originalClassName()), L"DbTestMarker");
        EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"DBTESTMARKER");
        EXPECT_EQ(std::wstring(proxy->proxyNotice()), L"MarkerNotice");
    }
    ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
    // Equal bytes show that the proxy wrote back the marker's data as it had been read, including
    // its handle and class names.
    EXPECT_EQ(bytesOf(folder() / "b.vdw"), original);

    // Once the class is registered again, the file written from the proxy must give a real marker.
    DbTestMarker::rxInit();
    AcDbDatabase again(false);
    ASSERT_EQ(again.readDwgFile(file("b.vdw").c_str()), Acad::eOk);
    again.getAcDbObjectId(marker, false, markerId.handle());
    AcDbObjectPointer<DbTestMarker> restored(marker);
    ASSERT_EQ(restored.openStatus(), Acad::eOk);
    EXPECT_EQ(restored->label, L"B\u00E9am 7");
}

TEST_F(DrawingFile, ObjectWhoseReaderFailsBecomesAProxy) {
    AcDbDatabase saved(false);
    auto* marker = new DbTestMarker();
    // A marker with size -1 can be saved, but the test expects its reader to refuse it. Unlike in
    // the test before, the class is registered the whole time.
    marker->size = -1;
    const AcDbObjectId id = addClosed(saved, marker);
    auto* note = new DbTestNote();
    note->number = 7;
    const AcDbObjectId noteId = addClosed(saved, note);
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    AcDbObjectId readId;
    read.getAcDbObjectId(readId, false, id.handle());
    EXPECT_EQ(readId.objectClass(), AcDbProxyEntity::desc());
    AcDbObjectId readNote;
    read.getAcDbObjectId(readNote, false, noteId.handle());
    // One object that cannot be read must not affect the next: the note still comes back as its
    // own class.
    EXPECT_EQ(readNote.objectClass(), DbTestNote::desc());

    ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
    // The refused data is kept and written out again, so a failed reader costs nothing in the
    // file.
    EXPECT_EQ(bytesOf(folder() / "b.vdw"), bytesOf(folder() / "a.vdw"));
}

TEST_F(DrawingFile, ReadingReplacesTheContentsAndKeepsOldIdsSafe) {
    AcDbDatabase saved(false);
    fill(saved);
    saved.saveAs(file("a.vdw").c_str());

    AcDbDatabase database(false);
    const AcDbObjectId old = addClosed(database, new DbTestNote());
    {
        // While an object is open the read is refused before it replaces anything, and the old id
        // stays valid. The end of the block closes the note so that the next read can go through.
        AcDbObjectPointer<DbTestNote> open(old);
        EXPECT_EQ(database.readDwgFile(file("a.vdw").c_str()), Acad::eWasOpenForRead);
        EXPECT_TRUE(old.isValid());
    }
    ASSERT_EQ(database.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    EXPECT_FALSE(old.isValid());
    AcDbObject* object = nullptr;
    // The id of a replaced object can still be used in calls: opening it reports an error instead
    // of reaching an object that is gone.
    EXPECT_EQ(acdbOpenAcDbObject(object, old, AcDb::kForRead), Acad::eKeyNotFound);
    // Two objects are the contents of the file alone; the old note is not merged in.
    EXPECT_EQ(database.objectIds().length(), 2);
}
