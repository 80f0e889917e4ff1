#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbProxy.h"

namespace {

namespace fs = std::filesystem;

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
        for (int i = 0; i < 4; ++i)
            pattern.push_back(static_cast<char>((static_cast<std::uint32_t>(c) >> (8 * i)) & 0xFF));
    }
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return found == bytes.end() ? -1 : static_cast<long>(found - bytes.begin());
}

/// CRC-32 as the standard defines it (reflected, polynomial 0xEDB88320), bit by bit.
std::uint32_t referenceCrc32(const char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
    }
    return ~crc;
}

std::uint32_t wordAt(const std::vector<char>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i);
    return value;
}

void putWordAt(std::vector<char>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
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
        marker->position.set(1.5, -2, 1e-12);
        marker->size = 3;
        marker->label = L"B\u00E9am 7";
        marker->target = noteId;
        marker->setLayer(L"Steel");
        marker->setColorIndex(1);
        AcDbObjectId markerId;
        database.addAcDbObject(markerId, marker);
        marker->setOwnerId(noteId);
        marker->close();
        this->markerId = markerId;
        auto* erased = new DbTestNote();
        database.addAcDbObject(erased);
        erased->erase();
        erased->close();
        database.setRootObjectId(L"NotesRoot", noteId);
    }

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
    EXPECT_EQ(std::wstring(saved.lastFileError()), L"");

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk) << std::wstring(read.lastFileError());
    EXPECT_EQ(std::wstring(read.filename()), file("a.vdw"));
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
    EXPECT_EQ(read.rootObjectId(L"NotesRoot"), note);
    AcDbObjectPointer<DbTestNote> readNote(note);
    ASSERT_EQ(readNote.openStatus(), Acad::eOk);
    EXPECT_EQ(readNote->number, 42);
    AcDbObjectPointer<DbTestMarker> readMarker(marker);
    ASSERT_EQ(readMarker.openStatus(), Acad::eOk);
    EXPECT_EQ(readMarker->position.x, 1.5);
    EXPECT_EQ(readMarker->position.z, 1e-12);
    EXPECT_EQ(readMarker->label, L"B\u00E9am 7");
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
    EXPECT_EQ(database.readDwgFile(file("").c_str()), Acad::eFileAccessError);

    AcDbDatabase saved(false);
    fill(saved);
    saved.saveAs(file("whole.vdw").c_str());
    const std::vector<char> whole = bytesOf(folder() / "whole.vdw");
    const AcDbObjectId kept = addClosed(database, new DbTestNote());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeBytes(folder() / "cut.vdw", std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(length)));
        ASSERT_EQ(database.readDwgFile(file("cut.vdw").c_str()), Acad::eDamagedFile) << length;
        ASSERT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(file("cut.vdw")));
    }
    // Every byte is guarded: by the signature, the version, a frame's layout or its checksum.
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        std::vector<char> flipped = whole;
        flipped[offset] ^= 0x01;
        writeBytes(folder() / "flipped.vdw", flipped);
        ASSERT_EQ(database.readDwgFile(file("flipped.vdw").c_str()), Acad::eDamagedFile) << offset;
    }
    std::vector<char> longer = whole;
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
    ASSERT_GT(className, 9);
    const long frameStart = className - 4 - 1 - 4;
    bytes[static_cast<std::size_t>(className + 4 * 13 + 40)] ^= 0x10;
    writeBytes(folder() / "a.vdw", bytes);

    AcDbDatabase read(false);
    EXPECT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eDamagedFile);
    const std::wstring message = read.lastFileError();
    EXPECT_THAT(message, testing::HasSubstr(file("a.vdw")));
    EXPECT_THAT(message, testing::HasSubstr(L"offset " + std::to_wstring(frameStart) + L":"));
    EXPECT_THAT(message, testing::HasSubstr(L"checksum"));
    EXPECT_TRUE(read.objectIds().isEmpty());

    writeBytes(folder() / "b.vdw", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'r', 'a', 'w', 'i', 'n', 'g'});
    EXPECT_EQ(read.readDwgFile(file("b.vdw").c_str()), Acad::eDamagedFile);
    EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"offset 0:"));
}

TEST_F(DrawingFile, FailedSaveLeavesTheOldFileWhole) {
    AcDbDatabase database(false);
    fill(database);
    ASSERT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eOk);
    const std::vector<char> before = bytesOf(folder() / "a.vdw");

    auto* failing = new DbTestNote();
    failing->failSaving = true;
    addClosed(database, failing);
    EXPECT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eFilerError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"DbTestNote"));
    EXPECT_EQ(bytesOf(folder() / "a.vdw"), before);
    EXPECT_EQ(filesInFolder().size(), 1U);

    failing->failSaving = false;
    fs::create_directory(folder() / "taken.vdw");
    EXPECT_EQ(database.saveAs(file("taken.vdw").c_str()), Acad::eFileAccessError);
    EXPECT_TRUE(fs::is_directory(folder() / "taken.vdw"));
    EXPECT_EQ(filesInFolder().size(), 2U);
    EXPECT_EQ(database.saveAs(file("missing/a.vdw").c_str()), Acad::eFileAccessError);
}

TEST_F(DrawingFile, UnknownClassesBecomeProxiesThatAreSavedUnchanged) {
    AcDbDatabase saved(false);
    fill(saved);
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk);
    const std::vector<char> original = bytesOf(folder() / "a.vdw");

    deleteAcRxClass(DbTestMarker::desc());
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    AcDbObjectId marker;
    read.getAcDbObjectId(marker, false, markerId.handle());
    {
        AcDbObjectPointer<AcDbProxyEntity> proxy(marker);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(proxy->originalClassName()), L"DbTestMarker");
        EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"DBTESTMARKER");
        EXPECT_EQ(std::wstring(proxy->proxyNotice()), L"MarkerNotice");
    }
    ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(bytesOf(folder() / "b.vdw"), original);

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
    EXPECT_EQ(readNote.objectClass(), DbTestNote::desc());

    ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(bytesOf(folder() / "b.vdw"), bytesOf(folder() / "a.vdw"));
}

TEST_F(DrawingFile, ReadingReplacesTheContentsAndKeepsOldIdsSafe) {
    AcDbDatabase saved(false);
    fill(saved);
    saved.saveAs(file("a.vdw").c_str());

    AcDbDatabase database(false);
    const AcDbObjectId old = addClosed(database, new DbTestNote());
    {
        AcDbObjectPointer<DbTestNote> open(old);
        EXPECT_EQ(database.readDwgFile(file("a.vdw").c_str()), Acad::eWasOpenForRead);
        EXPECT_TRUE(old.isValid());
    }
    ASSERT_EQ(database.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    EXPECT_FALSE(old.isValid());
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, old, AcDb::kForRead), Acad::eKeyNotFound);
    EXPECT_EQ(database.objectIds().length(), 2);
}

TEST_F(DrawingFile, ObjectsAreReadBeforeTheEntitiesThatLookThemUp) {
    AcDbDatabase saved(false);
    auto* marker = new DbTestMarker();
    AcDbObjectId id;
    saved.addAcDbObject(id, marker);
    auto* note = new DbTestNote();
    note->number = 17;
    marker->target = addClosed(saved, note);
    marker->close();
    ASSERT_GT(marker->target.handle(), id.handle());
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk);
    AcDbObjectId readId;
    read.getAcDbObjectId(readId, false, id.handle());
    AcDbObjectPointer<DbTestMarker> readMarker(readId);
    ASSERT_EQ(readMarker.openStatus(), Acad::eOk);
    EXPECT_EQ(readMarker->targetNumber, 17);
}

TEST_F(DrawingFile, StandardDrawingIsReadBackWithoutProxies) {
    AcDbDatabase saved;
    auto* marker = new DbTestMarker();
    addClosed(saved, marker);
    ASSERT_EQ(saved.saveAs(file("a.vdw").c_str()), Acad::eOk) << std::wstring(saved.lastFileError());
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk) << std::wstring(read.lastFileError());
    const AcDbObjectIdArray savedIds = saved.objectIds();
    const AcDbObjectIdArray readIds = read.objectIds();
    ASSERT_EQ(readIds.length(), savedIds.length());
    for (int i = 0; i < readIds.length(); ++i) {
        SCOPED_TRACE(std::wstring(savedIds[i].objectClass()->name()));
        EXPECT_EQ(readIds[i].handle(), savedIds[i].handle());
        EXPECT_EQ(readIds[i].objectClass(), savedIds[i].objectClass());
    }
    EXPECT_EQ(read.layerTableId().handle(), saved.layerTableId().handle());
    EXPECT_EQ(read.namedObjectsDictionaryId().handle(), saved.namedObjectsDictionaryId().handle());
    ASSERT_EQ(read.saveAs(file("b.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(bytesOf(folder() / "b.vdw"), bytesOf(folder() / "a.vdw"));
}

TEST_F(DrawingFile, SavingOverAFileKeepsItsPermissions) {
    AcDbDatabase database(false);
    fill(database);
    ASSERT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eOk);
    fs::permissions(folder() / "a.vdw", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eOk);
    EXPECT_EQ(fs::status(folder() / "a.vdw").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DrawingFile, FramesCarryTheStandardCrc32AndTheirRecordsAreChecked) {
    ASSERT_EQ(referenceCrc32("123456789", 9), 0xCBF43926U);
    AcDbDatabase empty(false);
    ASSERT_EQ(empty.saveAs(file("a.vdw").c_str()), Acad::eOk);
    std::vector<char> bytes = bytesOf(folder() / "a.vdw");

    // Signature and version take 12 bytes; the first frame is the drawing's own: its marker, kind byte, the class
    // name "AcDbDatabase" (a count and 12 code points), empty DXF name and notice, two handles, the record length.
    const std::size_t kind = 16;
    const std::size_t recordLength = kind + 1 + (4 + 48) + 4 + 4 + 8 + 8;
    const std::size_t record = recordLength + 4;
    ASSERT_EQ(wordAt(bytes, 12), 0x4D524656U);
    ASSERT_EQ(wordAt(bytes, kind + 1), 12U);
    const std::size_t crc = record + wordAt(bytes, recordLength);
    ASSERT_LT(crc + 4, bytes.size());
    EXPECT_EQ(wordAt(bytes, crc), referenceCrc32(bytes.data() + kind, crc - kind));

    // A record that holds an item of no known kind is damage even when its checksum fits.
    bytes[record] = 99;
    putWordAt(bytes, crc, referenceCrc32(bytes.data() + kind, crc - kind));
    writeBytes(folder() / "a.vdw", bytes);
    AcDbDatabase read(false);
    EXPECT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eDamagedFile);
    EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"offset 12:"));
    EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"unknown item"));
}
