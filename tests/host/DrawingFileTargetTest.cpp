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

}  // namespace
