/*
 * Checks saveAs and readDwgFile against real files: cut short, reached through links,
 * write-protected, or not files at all. The fixture gives each test an empty folder, and saveSmall
 * puts a known drawing of two objects there. The tests then damage that file, link to it or save
 * over it, and compare its bytes and the folder's entries with what was there before. Expected
 * failures are judged by the error status and often by a fragment of lastFileError. The
 * registration of DbTestMarker is shared by the whole process, so a test that removes it has to
 * put it back.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "host/database/AcDbProxy.h"

// Drawing files under hostile conditions: cut off anywhere, saved through links, reopened and saved again.

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty vector, not an error.
Bytes bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DrawingFileReview : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps the tests of one run
        // apart.
        folder_ = fs::temp_directory_path() / ("drawing-file-review-test-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name; the tests that count
        // entries need an empty one.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        // An ASSERT that fails while the class is unregistered leaves its test early. Without this
        // line later tests in the process would get proxies where they expect markers.
        if (acrxFindClass(L"DbTestMarker") == nullptr) DbTestMarker::rxInit();
    }

    std::wstring file(const char* name) const { return (folder_ / name).wstring(); }
    fs::path path(const char* name) const { return folder_ / name; }

    /// A note and a marker that refers to it, saved in `name`.
    void saveSmall(const char* name) {
        // The ASSERT at the end returns from this helper only, so a failed save is reported but
        // the calling test runs on.
        AcDbDatabase database(false);
        auto* note = new DbTestNote();
        note->number = 7;
        auto* marker = new DbTestMarker();
        marker->label = L"M";
        marker->size = 3;
        // The note has to be added first, because the marker stores the id that adding returns.
        marker->target = addClosed(database, note);
        addClosed(database, marker);
        ASSERT_EQ(database.saveAs(file(name).c_str()), Acad::eOk) << database.lastFileError();
    }

    fs::path folder_;
};

}  // namespace

TEST_F(DrawingFileReview, AFileCutOffAnywhereIsRefusedWithItsNameAndTheDrawingKept) {
    saveSmall("whole.vdw");
    const Bytes whole = bytesOf(path("whole.vdw"));
    // An empty or tiny file would let the loop below pass with hardly a round run.
    ASSERT_GT(whole.size(), 100U);
    // Lengths run from 0 to one byte short of the whole, so a file of 500 bytes is tried with 0 to
    // 499 bytes. The complete file, which would be read, is left out.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        writeBytes(path("cut.vdw"), Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        AcDbDatabase read(false);
        // An object already in the drawing shows that a refused read neither clears the old
        // contents nor adds a part of the new: the count must stay 1.
        const AcDbObjectId kept = addClosed(read, new DbTestNote());
        EXPECT_EQ(read.readDwgFile(file("cut.vdw").c_str()), Acad::eDamagedFile);
        EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(file("cut.vdw")));
        EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"offset "));
        EXPECT_TRUE(kept.isValid());
        EXPECT_EQ(read.objectIds().length(), 1);
    }
}

TEST_F(DrawingFileReview, ASaveThroughALinkToAWriteProtectedFileIsRefusedAndLeavesBoth) {
    saveSmall("protected.vdw");
    const Bytes before = bytesOf(path("protected.vdw"));
    ::chmod(path("protected.vdw").c_str(), 0444);
    fs::create_symlink(path("protected.vdw"), path("link.vdw"));
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the process, so both spellings are tried.
    fs::create_symlink("protected.vdw", path("relative.vdw"));
    for (const char* link : {"link.vdw", "relative.vdw"}) {
        SCOPED_TRACE(link);
        AcDbDatabase database(false);
        addClosed(database, new DbTestNote());
        // Renaming a new file over an old one needs write permission on the folder only, so a save
        // that works by renaming has to look at the file's own mode to refuse here.
        EXPECT_EQ(database.saveAs(file(link).c_str()), Acad::eFileAccessError);
        EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"write-protected"));
        EXPECT_TRUE(fs::is_symlink(path(link)));
        EXPECT_EQ(bytesOf(path("protected.vdw")), before);
    }
    // The protected file and the two links make three; a fourth entry would be a leftover of a
    // refused save.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(DrawingFileReview, ASaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
    saveSmall("target.vdw");
    fs::create_symlink("target.vdw", path("relative.vdw"));
    AcDbDatabase database(false);
    addClosed(database, new DbTestNote());
    addClosed(database, new DbTestNote());
    ASSERT_EQ(database.saveAs(file("relative.vdw").c_str()), Acad::eOk) << database.lastFileError();
    // Renaming onto the link's own name would put a regular file in the link's place and leave the
    // target with its old contents.
    EXPECT_TRUE(fs::is_symlink(path("relative.vdw")));
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("target.vdw").c_str()), Acad::eOk) << read.lastFileError();
    EXPECT_EQ(read.objectIds().length(), 2);
}

TEST_F(DrawingFileReview, ALinkThatLeadsNowhereOrToItselfIsNotReplacedByASave) {
    fs::create_symlink("missing-folder/none.vdw", path("dangling.vdw"));
    // These two links point at each other, so following them never reaches a file.
    fs::create_symlink("loop-b.vdw", path("loop-a.vdw"));
    fs::create_symlink("loop-a.vdw", path("loop-b.vdw"));
    for (const char* link : {"dangling.vdw", "loop-a.vdw"}) {
        SCOPED_TRACE(link);
        AcDbDatabase database(false);
        addClosed(database, new DbTestNote());
        // The status may differ between the two cases; what matters is that the save fails and the
        // link stays. The check with is_symlink does not follow the link, so it works for a broken
        // one too.
        EXPECT_NE(database.saveAs(file(link).c_str()), Acad::eOk);
        EXPECT_TRUE(fs::is_symlink(path(link)));
    }
}

TEST_F(DrawingFileReview, ProxiesOfUnknownClassesPassTwoSavesByteForByte) {
    saveSmall("first.vdw");
    const Bytes first = bytesOf(path("first.vdw"));
    deleteAcRxClass(DbTestMarker::desc());
    {
        // Both databases live in this block, so they are gone before the class is registered
        // again.
        AcDbDatabase database(false);
        ASSERT_EQ(database.readDwgFile(file("first.vdw").c_str()), Acad::eOk) << database.lastFileError();
        ASSERT_EQ(database.saveAs(file("second.vdw").c_str()), Acad::eOk) << database.lastFileError();
        AcDbDatabase again(false);
        ASSERT_EQ(again.readDwgFile(file("second.vdw").c_str()), Acad::eOk) << again.lastFileError();
        ASSERT_EQ(again.saveAs(file("third.vdw").c_str()), Acad::eOk) << again.lastFileError();
    }
    DbTestMarker::rxInit();
    // The second file was written from proxies, and the third from proxies read out of a file that
    // proxies wrote. Comparing both with the first shows that nothing drifts from save to save.
    EXPECT_EQ(bytesOf(path("second.vdw")), first);
    EXPECT_EQ(bytesOf(path("third.vdw")), first);
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(file("third.vdw").c_str()), Acad::eOk) << read.lastFileError();
    int markers = 0;
    for (const AcDbObjectId& id : read.objectIds()) {
        AcDbObjectPointer<DbTestMarker> marker(id);
        // The note does not open as a marker and is skipped here. The count after the loop keeps
        // the test from passing when no marker is found at all.
        if (marker.openStatus() != Acad::eOk) continue;
        ++markers;
        EXPECT_EQ(marker->label, L"M");
        EXPECT_EQ(marker->size, 3);
        // 7 is the number saveSmall gave to the note that the marker refers to.
        EXPECT_EQ(marker->targetNumber, 7);
    }
    EXPECT_EQ(markers, 1);
}

// The refused object comes after more than a megabyte has gone to the file being written.
TEST_F(DrawingFileReview, ASaveRefusedLateLeavesTheOldFileByteForByteAndNothingBeside) {
    saveSmall("old.vdw");
    const Bytes before = bytesOf(path("old.vdw"));
    AcDbDatabase database(false);
    // 3U << 20 is 3,145,728 bytes, each of the value 7. This object is added before the one that
    // is refused.
    addClosed(database, new AcDbProxyObject(AcDbProxyRecord{L"Big", L"BIG", L"", Bytes(3U << 20, 7)}));
    addClosed(database, new AcDbProxyEntity(AcDbProxyRecord{L"", L"", L"", {}}));
    EXPECT_EQ(database.saveAs(file("old.vdw").c_str()), Acad::eFilerError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"cannot be saved so that it opens again"));
    EXPECT_EQ(bytesOf(path("old.vdw")), before);
    // Only old.vdw may remain, so the unfinished file must have been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(DrawingFileReview, APipeIsNeitherOpenedNorReplaced) {
    // Opening a pipe for reading normally blocks until a writer appears, so a read that did not
    // check the kind of file first could hang here instead of failing.
    ASSERT_EQ(::mkfifo(path("pipe.vdw").c_str(), 0666), 0);
    AcDbDatabase database(false);
    addClosed(database, new DbTestNote());
    EXPECT_EQ(database.readDwgFile(file("pipe.vdw").c_str()), Acad::eFileAccessError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"not a regular file"));
    EXPECT_EQ(database.saveAs(file("pipe.vdw").c_str()), Acad::eFileAccessError);
    EXPECT_THAT(std::wstring(database.lastFileError()), testing::HasSubstr(L"not a regular file"));
    EXPECT_TRUE(fs::is_fifo(path("pipe.vdw")));
}
