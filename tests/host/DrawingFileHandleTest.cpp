/*
 * Checks how a drawing gives out, saves and reads handles near the top of 64 bits. HandWrittenFile
 * builds files with a seed and handles of the test's choosing, including ones the database
 * refuses, and its frameOffsets tell where an error should point. Other tests fill a database up
 * to its last handle, save it and read it back. Throughout, the handle seed is the next handle to
 * be given out, so a seed equal to kTop means that none is left.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbProxy.h"

// Handles at the top of their range: a drawing gives out handles up to 2^64 - 2 and then refuses new objects, and a
// file whose handles leave no room is refused when it is read, never when it is saved over.

namespace {

namespace fs = std::filesystem;

// No handle itself: the last one is kTop - 1. As a seed it is valid and marks a full drawing.
constexpr std::uint64_t kTop = 0xFFFFFFFFFFFFFFFFULL;  // 2^64 - 1

/// A drawing file written byte by byte: the signature, format version 1, the drawing's own frame, frames of an
/// unknown class, and the frame that counts them.
class HandWrittenFile {
public:
    struct Object {
        std::uint64_t handle;
        std::uint64_t owner;
    };

    // Seeds and handles are written unchecked, so bad ones reach the reader. The count in the last
    // frame is right in each file, which leaves the seed or a handle as the thing to be refused.
    HandWrittenFile(std::uint64_t seed, const std::vector<Object>& objects) {
        for (const char c : std::string("VTLDRAW\x1A", 8)) bytes_.push_back(static_cast<std::uint8_t>(c));
        put(1, 4);
        Record header;
        header.text(L"{00000000-0000-0000-0000-000000000001}");
        // The 64-bit seed is stored as two 4-byte items, high half first: kTop - 1 becomes
        // 0xFFFFFFFF and 0xFFFFFFFE.
        header.item(5, seed >> 32, 4);
        header.item(5, seed & 0xFFFFFFFFU, 4);
        header.item(4, 0, 4);
        frame(1, L"AcDbDatabase", 0, 0, header.bytes);
        for (const Object& object : objects) {
            // Taken before the frame is written, so it is the offset of the frame's marker, which
            // the error messages give.
            frameOffsets.push_back(bytes_.size());
            Record number;
            number.item(4, 7, 4);
            // No class of this name is registered, so the object is read as a proxy.
            frame(2, L"HandTestObject", object.handle, object.owner, number.bytes);
        }
        Record end;
        end.item(4, objects.size(), 4);
        frame(4, L"", 0, 0, end.bytes);
    }

    void writeTo(const fs::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    }

    // Object frames alone; the drawing's own frame is not among them and begins at 12.
    std::vector<std::size_t> frameOffsets;

private:
    struct Record {
        std::vector<std::uint8_t> bytes;
        void item(std::uint8_t kind, std::uint64_t value, int size) {
            bytes.push_back(kind);
            for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        // A text is an item of kind 10 whose value is the number of characters, followed by 4
        // bytes for each character.
        void text(const std::wstring& value) {
            item(10, value.size(), 4);
            for (const wchar_t c : value) {
                for (int i = 0; i < 4; ++i)
                    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> (8 * i)));
            }
        }
    };

    void put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void putText(const std::wstring& value) {
        put(value.size(), 4);
        for (const wchar_t c : value) put(static_cast<std::uint32_t>(c), 4);
    }
    // Writes the layout of version 1, where each frame has three texts for its class. The second
    // and third stay empty here, which takes four zero bytes each for their counts.
    void frame(std::uint8_t kind, const std::wstring& className, std::uint64_t handle, std::uint64_t owner,
               const std::vector<std::uint8_t>& record) {
        put(0x4D524656, 4);
        // Behind the marker, because the checksum covers the kind byte up to the end of the
        // record.
        const std::size_t start = bytes_.size();
        put(kind, 1);
        putText(className);
        putText(L"");
        putText(L"");
        put(handle, 8);
        put(owner, 8);
        put(record.size(), 4);
        bytes_.insert(bytes_.end(), record.begin(), record.end());
        put(crc32(bytes_.data() + start, bytes_.size() - start), 4);
    }
    /// CRC-32 as the standard defines it (reflected, polynomial 0xEDB88320), bit by bit.
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
        std::uint32_t crc = 0xFFFFFFFFU;
        for (std::size_t i = 0; i < size; ++i) {
            crc ^= data[i];
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
        }
        return ~crc;
    }

    std::vector<std::uint8_t> bytes_;
};

class DrawingFileHandles : public testing::Test {
protected:
    void SetUp() override {
        // The name holds for the whole process, whose tests run one after another; each clears the
        // folder before it starts.
        folder_ = fs::temp_directory_path() / ("drawing-file-handle-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }

    fs::path folder_;
};

/// The handles of the drawing's objects, in order.
std::vector<std::uint64_t> handlesOf(const AcDbDatabase& database) {
    std::vector<std::uint64_t> handles;
    for (const AcDbObjectId& id : database.objectIds()) handles.push_back(id.handle().value());
    return handles;
}

TEST_F(DrawingFileHandles, TheLastHandleIsGivenOutOnceAndTheDrawingStaysSavable) {
    AcDbDatabase database(false);
    AcDbObjectId reserved;
    // Asking for an id at a chosen handle moves the seed to the number after it, which reaches the
    // top without making an object for each handle below.
    ASSERT_EQ(database.getAcDbObjectId(reserved, true, AcDbHandle(kTop - 3)), Acad::eOk);
    EXPECT_EQ(database.handseed().value(), kTop - 2);
    const AcDbObjectId first = addClosed(database, new DbTestNote());
    const AcDbObjectId last = addClosed(database, new DbTestNote());
    EXPECT_EQ(first.handle().value(), kTop - 2);
    EXPECT_EQ(last.handle().value(), kTop - 1);
    EXPECT_EQ(database.handseed().value(), kTop);

    auto* refused = new DbTestNote();
    AcDbObjectId none;
    // A refused object is not taken over: it gets no id and no database, so the test still owns it
    // and deletes it.
    EXPECT_EQ(database.addAcDbObject(none, refused), Acad::eInvalidIndex);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(refused->database(), nullptr);
    delete refused;
    // A seed that moved on at the refusal would wrap from 2^64 - 1 to 0.
    EXPECT_EQ(database.handseed().value(), kTop);

    ASSERT_EQ(database.saveAs(file("top.vdw").c_str()), Acad::eOk) << database.lastFileError();
    // Saves over the file just written, with the drawing already full.
    ASSERT_EQ(database.saveAs(file("top.vdw").c_str()), Acad::eOk) << database.lastFileError();
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("top.vdw").c_str()), Acad::eOk) << read.lastFileError();
    // The reserved id has no object behind it, so its handle is not among those read.
    EXPECT_EQ(handlesOf(read), (std::vector<std::uint64_t>{kTop - 2, kTop - 1}));
    EXPECT_EQ(read.handseed().value(), kTop);
    auto* again = new DbTestNote();
    EXPECT_EQ(read.addAcDbObject(again), Acad::eInvalidIndex);
    delete again;
}

TEST_F(DrawingFileHandles, TheNumberPastTheLastHandleGetsNoId) {
    AcDbDatabase database(false);
    AcDbObjectId id;
    // With true an id is to be made, and kTop is refused as input; with false it is looked up and
    // simply not found.
    EXPECT_EQ(database.getAcDbObjectId(id, true, AcDbHandle(kTop)), Acad::eInvalidInput);
    EXPECT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(kTop)), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());
    // Accepting kTop would have pushed the seed past it to 0; it stays at 1.
    EXPECT_EQ(database.handseed().value(), 1U);
}

TEST_F(DrawingFileHandles, AFileWhoseHandlesLeaveNoRoomIsRefusedAtTheFrameThatNamesThem) {
    // As a handle both 0 and kTop are refused. As an owner kTop is refused too, while 0 is
    // allowed, as the files of the next test show.
    const struct {
        const char* file;
        std::uint64_t seed;
        HandWrittenFile::Object object;
        std::size_t frame;  // 0 the drawing's own, 1 the object's
        const wchar_t* reason;
    } cases[] = {
        {"seed-zero", 0, {3, 0}, 0, L"its handle seed is 0, which leaves no handle to give out"},
        {"top-handle", 5, {kTop, 0}, 1, L"the frame names a number that is no handle"},
        {"top-owner", 5, {3, kTop}, 1, L"the frame names a number that is no handle"},
        {"null-handle", 5, {0, 0}, 1, L"the frame names a number that is no handle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const HandWrittenFile written(c.seed, {c.object});
        written.writeTo(folder_ / c.file);
        // The drawing's own frame begins behind 8 signature bytes and 4 version bytes. The file
        // has one object, so its frame is at frameOffsets[0].
        const std::size_t offset = c.frame == 0 ? 12 : written.frameOffsets[0];
        AcDbDatabase database(false);
        EXPECT_EQ(database.readDwgFile(file(c.file).c_str()), Acad::eDamagedFile);
        EXPECT_EQ(std::wstring(database.lastFileError()), L"the drawing file \"" + file(c.file) +
                                                              L"\" is damaged at offset " + std::to_wstring(offset) +
                                                              L": " + c.reason);
    }
}

TEST_F(DrawingFileHandles, AFileNearTheTopOpensAndGivesOutWhatIsLeft) {
    // After reading, the seed is the larger of the file's own and the number after the highest
    // handle. Seed 4 with handle kTop - 3 gives kTop - 2, which leaves two handles; with handle
    // kTop - 1 it gives kTop, which leaves none.
    const struct {
        const char* file;
        std::uint64_t seed;
        std::uint64_t handle;
        std::vector<std::uint64_t> added;  // the handles that new objects get, until one is refused
    } cases[] = {
        {"one-left", kTop - 1, 3, {kTop - 1}},
        {"full", kTop, 3, {}},
        {"seed-below-the-last-handle", 4, kTop - 1, {}},
        {"two-left", 4, kTop - 3, {kTop - 2, kTop - 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        HandWrittenFile(c.seed, {{c.handle, 0}}).writeTo(folder_ / c.file);
        AcDbDatabase database(false);
        ASSERT_EQ(database.readDwgFile(file(c.file).c_str()), Acad::eOk) << database.lastFileError();
        std::vector<std::uint64_t> added;
        // Four tries are more than the two handles that a case leaves at most, so the loop should
        // end at a refusal, and a handle too many would show in added.
        for (int attempt = 0; attempt < 4; ++attempt) {
            auto* note = new DbTestNote();
            AcDbObjectId id;
            if (database.addAcDbObject(id, note) != Acad::eOk) {
                delete note;
                break;
            }
            note->close();
            added.push_back(id.handle().value());
        }
        EXPECT_EQ(added, c.added);
        // Saved over itself, the drawing opens again with every object.
        ASSERT_EQ(database.saveAs(file(c.file).c_str()), Acad::eOk) << database.lastFileError();
        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(file(c.file).c_str()), Acad::eOk) << read.lastFileError();
        // The 1 is the object that the file held from the start.
        EXPECT_EQ(read.objectIds().length(), static_cast<int>(1 + c.added.size()));
        // By now each case has used up its handles, whatever seed its file began with.
        EXPECT_EQ(read.handseed().value(), kTop);
        // The file's own object has the lowest handle and comes first. It is still a proxy after
        // being saved and read again.
        EXPECT_EQ(read.objectIds()[0].objectClass(), AcDbProxyObject::desc());
    }
}

TEST_F(DrawingFileHandles, ASaveThatCouldNotBeOpenedAgainFailsAndLeavesTheOldFile) {
    AcDbDatabase database(false);
    addClosed(database, new DbTestNote());
    // A good file has to be in place first, so that the failing saves below have something to
    // spoil.
    ASSERT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eOk);
    const fs::path path = folder_ / "a.vdw";
    const auto before = fs::file_size(path);

    // No character has a number past 0x10FFFF; a text that holds one cannot be read back.
    const std::wstring noCharacter(1, static_cast<wchar_t>(0x110000));
    // The setter takes the text as it is; the save is what finds that it could not be read back.
    ASSERT_EQ(database.setFingerprintGuid((L"{" + noCharacter + L"}").c_str()), Acad::eOk);
    EXPECT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eFilerError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"the drawing's own record"));
    // A readable text again, so the next failure comes from the marker and not from the drawing's
    // own record.
    database.setFingerprintGuid(L"{00000000-0000-0000-0000-000000000002}");

    auto* marker = new DbTestMarker();
    marker->label = L"B" + noCharacter;
    const AcDbObjectId markerId = addClosed(database, marker);
    EXPECT_EQ(database.saveAs(file("a.vdw").c_str()), Acad::eFilerError);
    EXPECT_THAT(std::wstring(database.lastFileError()),
                testing::HasSubstr(L"the DbTestMarker of handle " + markerId.handle().text()));
    EXPECT_EQ(fs::file_size(path), before);
    // The folder holds a.vdw and nothing else, so a failed save leaves no partly written file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    AcDbDatabase read(false);
    EXPECT_EQ(read.readDwgFile(file("a.vdw").c_str()), Acad::eOk) << read.lastFileError();
}

}  // namespace
