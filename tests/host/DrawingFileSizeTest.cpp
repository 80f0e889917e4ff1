/*
 * Saves drawings large enough to be written in many pieces and checks them by content, by size and
 * byte for byte. One test reads thousands of labelled markers back and saves them again; the other
 * makes the last object of a large drawing fail and expects the earlier file untouched. Each test
 * works in a folder of its own, so the number of entries there reveals a leftover file.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"

// Drawings of several megabytes, far more than a save holds in memory at once: their frames are written in pieces,
// and must still come back whole.

namespace {

namespace fs = std::filesystem;

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BigDrawingFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("big-drawing-file-test-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }
    fs::path path(const char* name) const { return folder_ / name; }
    // Counts every direct entry of the folder, whatever its kind.
    std::size_t fileCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

private:
    fs::path folder_;
};

/// A label of 300 characters that differs for every marker.
std::wstring labelOf(int index) {
    // Index 27 gives "27:" and then 300 times 'b'. The letters repeat every 26 markers, so it is
    // the number in front that makes a label unique.
    return std::to_wstring(index) + L":" + std::wstring(300, static_cast<wchar_t>(L'a' + index % 26));
}

constexpr int kMarkers = 4000;  // some 5 MB of frames, a text being 4 bytes a character

}  // namespace

TEST_F(BigDrawingFile, EveryFrameComesBackWholeAndSavesToTheSameBytes) {
    AcDbDatabase saved(false);
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < kMarkers; ++i) {
        auto* marker = new DbTestMarker();
        // Halves of whole numbers are exact in a double, so the positions can be compared for
        // equality after reading.
        marker->position.set(i, -i, 0.5 * i);
        marker->label = labelOf(i);
        ids.push_back(addClosed(saved, marker));
    }
    ASSERT_EQ(saved.saveAs(file("big.vdw").c_str()), Acad::eOk) << saved.lastFileError();
    // 4000 labels of 300 characters at 4 bytes each are 4,800,000 bytes, a lower bound that leaves
    // out the number prefixes and all other data.
    ASSERT_GT(fs::file_size(path("big.vdw")), std::uintmax_t{kMarkers} * 300 * 4);

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("big.vdw").c_str()), Acad::eOk) << read.lastFileError();
    ASSERT_EQ(read.objectIds().length(), kMarkers);
    // A step of 397 samples 11 markers, from 0 to 3970, spread over the file. Their fill letters
    // differ as well, since each step moves on by 7 letters.
    for (int i = 0; i < kMarkers; i += 397) {
        SCOPED_TRACE(i);
        AcDbObjectId id;
        // An id belongs to the database that made it; the handle is what the file carries over, so
        // it finds the same marker in the other database.
        ASSERT_EQ(read.getAcDbObjectId(id, false, ids[static_cast<std::size_t>(i)].handle()), Acad::eOk);
        AcDbObjectPointer<DbTestMarker> marker(id);
        ASSERT_EQ(marker.openStatus(), Acad::eOk);
        EXPECT_EQ(marker->label, labelOf(i));
        EXPECT_EQ(marker->position, AcGePoint3d(i, -i, 0.5 * i));
    }
    ASSERT_EQ(read.saveAs(file("again.vdw").c_str()), Acad::eOk);
    // Equal bytes also cover the markers that the sampling loop skipped.
    EXPECT_EQ(bytesOf(path("again.vdw")), bytesOf(path("big.vdw")));
}

TEST_F(BigDrawingFile, ObjectThatFailsLateLeavesTheOldFileWholeAndNoOtherFile) {
    // Objects are saved in the order of their handles, so the failing note comes after megabytes of notes.
    constexpr int kNotes = 40000;
    AcDbDatabase database(false);
    for (int i = 0; i < kNotes; ++i) {
        auto* note = new DbTestNote();
        note->number = i;
        addClosed(database, note);
    }
    ASSERT_EQ(database.saveAs(file("big.vdw").c_str()), Acad::eOk);
    // More than 1 MiB here means that the next save, which starts with the same notes, has as much
    // to write before it reaches the failing one.
    ASSERT_GT(fs::file_size(path("big.vdw")), std::uintmax_t{1} << 20);
    const std::vector<char> before = bytesOf(path("big.vdw"));

    auto* failing = new DbTestNote();
    failing->failSaving = true;
    addClosed(database, failing);
    EXPECT_EQ(database.saveAs(file("big.vdw").c_str()), Acad::eFilerError);
    // The message has to name the class of the object that could not be saved.
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"DbTestNote"));
    EXPECT_EQ(bytesOf(path("big.vdw")), before);
    EXPECT_EQ(fileCount(), 1U);
}
