#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DatabaseTestClasses.h"

// What a save does to the file it replaces: the permissions a user's document has, and a link left as a link.

namespace {

namespace fs = std::filesystem;

class DrawingFileTarget : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("drawing-file-target-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "kept");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path path(const char* name) const { return folder_ / name; }

    static Acad::ErrorStatus saveMarker(const fs::path& to, double x) {
        AcDbDatabase database(false);
        auto* marker = new DbTestMarker();
        marker->position.set(x, 0, 0);
        addClosed(database, marker);
        return database.saveAs(to.wstring().c_str());
    }
    static mode_t modeOf(const fs::path& file) {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t{07777};
    }
    std::size_t entriesIn(const fs::path& folder) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

private:
    fs::path folder_;
};

TEST_F(DrawingFileTarget, ANewDrawingHasTheModeTheUmaskLeaves) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    const mode_t previous = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        const fs::path file = path("new.vdw");
        fs::remove(file);
        ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
        EXPECT_EQ(modeOf(file), c.mode);
    }
    ::umask(previous);
}

TEST_F(DrawingFileTarget, ASavedDrawingKeepsTheModeOfTheFileItReplaces) {
    const fs::path file = path("old.vdw");
    ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(saveMarker(file, 2), Acad::eOk);
    EXPECT_EQ(modeOf(file), mode_t{0640});
}

TEST_F(DrawingFileTarget, SavingThroughALinkReplacesTheLinkedDrawingAndKeepsTheLink) {
    const fs::path linked = path("kept") / "linked.vdw";
    const fs::path link = path("link.vdw");
    ASSERT_EQ(saveMarker(linked, 1), Acad::eOk);
    fs::create_symlink(linked, link);

    ASSERT_EQ(saveMarker(link, 7), Acad::eOk);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), linked);
    EXPECT_EQ(entriesIn(path("kept")), 1U);  // no saving file left beside the drawing

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(linked.wstring().c_str()), Acad::eOk) << read.lastFileError();
    ASSERT_EQ(read.objectIds().length(), 1);
    AcDbObjectPointer<DbTestMarker> marker(read.objectIds()[0]);
    ASSERT_EQ(marker.openStatus(), Acad::eOk);
    EXPECT_EQ(marker->position, AcGePoint3d(7, 0, 0));
}

TEST_F(DrawingFileTarget, AWriteProtectedDrawingIsNotReplaced) {
    // The write bit of the user's own class decides, as for a direct write: an owner without it is refused even
    // where the group or others may write. Root is held to the same bits.
    const struct {
        mode_t mode;
        bool saved;
    } cases[] = {{0444, false}, {0464, false}, {0466, false}, {0555, false}, {0644, true}, {0200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path file = path("old.vdw");
        fs::remove(file);
        ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        AcDbDatabase database(false);
        auto* marker = new DbTestMarker();
        marker->position.set(2, 0, 0);
        addClosed(database, marker);
        const Acad::ErrorStatus status = database.saveAs(file.wstring().c_str());
        EXPECT_EQ(modeOf(file), c.mode);
        EXPECT_EQ(entriesIn(path("")), 2U);  // the drawing and the folder "kept"
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk) << read.lastFileError();
        AcDbObjectPointer<DbTestMarker> kept(read.objectIds()[0]);
        ASSERT_EQ(kept.openStatus(), Acad::eOk);
        if (c.saved) {
            EXPECT_EQ(status, Acad::eOk);
            EXPECT_EQ(kept->position, AcGePoint3d(2, 0, 0));
        } else {
            EXPECT_EQ(status, Acad::eFileAccessError);
            EXPECT_EQ(std::wstring(database.lastFileError()),
                      L"cannot save \"" + file.wstring() + L"\": it is write-protected");
            EXPECT_EQ(kept->position, AcGePoint3d(1, 0, 0));
        }
    }
}

TEST_F(DrawingFileTarget, APathThatIsNotARegularFileIsNotReplaced) {
    const fs::path pipe = path("pipe.vdw");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(path("folder.vdw"));
    const struct {
        fs::path target;
        const wchar_t* reason;
    } cases[] = {{pipe, L"it is not a regular file"}, {path("folder.vdw"), L"it is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        AcDbDatabase database(false);
        addClosed(database, new DbTestMarker());
        EXPECT_EQ(database.saveAs(c.target.wstring().c_str()), Acad::eFileAccessError);
        EXPECT_EQ(std::wstring(database.lastFileError()), L"cannot save \"" + c.target.wstring() + L"\": " + c.reason);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(path("folder.vdw")));
    EXPECT_EQ(entriesIn(path("")), 3U);
}

}  // namespace
