/*
 * Saves over existing files, links, pipes and folders, and checks what is left on disk: mode,
 * owner, group, link and number of entries. Most tests save a marker at x = 1, change the file's
 * attributes and save another at a different x, so the position read back tells which save the
 * file holds. The tests share one folder name per process, and SetUp empties it before each of
 * them. Some behaviour depends on who runs the tests: one test needs root, and another gives up
 * root in a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        // The subfolder "kept" exists in every test, so it counts as one entry wherever the test
        // folder itself is counted.
        fs::create_directories(folder_ / "kept");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path path(const char* name) const { return folder_ / name; }

    // Gives back the status only; the database and its error text are gone on return. Tests that
    // check the text build their own database.
    static Acad::ErrorStatus saveMarker(const fs::path& to, double x) {
        AcDbDatabase database(false);
        auto* marker = new DbTestMarker();
        marker->position.set(x, 0, 0);
        addClosed(database, marker);
        return database.saveAs(to.wstring().c_str());
    }
    static mode_t modeOf(const fs::path& file) {
        // The mask 07777 keeps the set-user-ID, set-group-ID and sticky bits along with the
        // permissions.
        struct stat status {};
        // A file that cannot be examined gives 07777, a mode that no test here expects, so the
        // comparison fails.
        return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t{07777};
    }
    // Subfolders and links count as one entry each, and their contents are not counted. With
    // path("") it lists the test's folder itself.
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
    // umask() cannot report the mask without setting one, so a value is set here just to learn the
    // old one. The mask belongs to the whole process and would affect later tests.
    const mode_t previous = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        const fs::path file = path("new.vdw");
        // Without this the second and third rounds would replace a file and take over its mode, as
        // the next test shows, instead of creating one. The expected modes are 0666 without the
        // bits of the mask: 0666 and 077 give 0600.
        fs::remove(file);
        ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
        EXPECT_EQ(modeOf(file), c.mode);
    }
    ::umask(previous);
}

TEST_F(DrawingFileTarget, ASavedDrawingKeepsTheModeOfTheFileItReplaces) {
    const fs::path file = path("old.vdw");
    ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
    // Under the common umask 022 a new file would get 0644, so 0640 after the second save must
    // come from the file it replaced.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(saveMarker(file, 2), Acad::eOk);
    EXPECT_EQ(modeOf(file), mode_t{0640});
}

TEST_F(DrawingFileTarget, RootsSaveKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    // Root's class is others' for a file of another owner and group, its own group's for one in its group.
    const struct {
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {{65534, 65534, 0646}, {65534, ::getegid(), 0660}, {65534, 65534, 02606}, {0, 65534, 0640}};
    // In the first case root counts as others and may write through the last 6 of 0646; in the
    // second it writes through the group bits of 0660. The third adds the set-group-ID bit, and in
    // the last only the group is foreign.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner << ":" << c.group << " " << std::oct << c.mode);
        const fs::path file = path("old.vdw");
        // Each round starts from a file newly made by root, not from the one given away in the
        // round before.
        fs::remove(file);
        ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        // The mode is set after the owner because chown can clear the set-user-ID and set-group-ID
        // bits.
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        ASSERT_EQ(saveMarker(file, 2), Acad::eOk);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
}

TEST_F(DrawingFileTarget, AUsersSaveKeepsTheModeOfItsOwnFile) {
    // As root, the save runs in a child that has become another user, in a folder of that user's.
    const bool root = ::geteuid() == 0;
    const fs::path folder = path("user");
    fs::create_directory(folder);
    const fs::path file = folder / "old.vdw";
    ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
    if (root) {
        // The user needs the folder too, since creating or renaming a file takes write permission
        // there.
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    const uid_t owner = root ? 65534 : ::geteuid();
    // In all of these modes the owner may write, so every save must succeed. 0200 cannot be read
    // by its owner, and 06754 carries both the set-user-ID and the set-group-ID bit.
    for (const mode_t mode : {mode_t{0600}, mode_t{0604}, mode_t{0640}, mode_t{0200}, mode_t{06754}, mode_t{02710}}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        // A process that has given up root this way cannot take it back, so the change is made in
        // a child and the test itself stays root for the next round.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to change first, because after setuid the process no longer has the
            // right to change it. Exit code 3 means the change of user failed, 1 a failed save and
            // 0 success. _exit ends the child at once, without running the exit handlers inherited
            // from the test program.
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            ::umask(022);
            ::_exit(saveMarker(file, 2) == Acad::eOk ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code to judge.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_mode & 07777, mode);
    }
}

TEST_F(DrawingFileTarget, ADrawingWhoseNameIsAsLongAsTheFileSystemAllowsIsSavedAndReplaced) {
    // 255 bytes, the longest name of a file: in ASCII, and as 85 characters of three bytes each in UTF-8.
    std::string road;
    // These three bytes are the UTF-8 form of U+8DEF, the character used in the wide name below.
    // Spelling the bytes out keeps the expected name independent of the conversion under test.
    for (int i = 0; i < 85; ++i) road += "\xE8\xB7\xAF";
    const struct {
        std::wstring wide;
        std::string bytes;
    } names[] = {{std::wstring(251, L'a') + L".vdw", std::string(251, 'a') + ".vdw"},
                 {std::wstring(85, L'\x8DEF'), road}};
    for (const auto& name : names) {
        ASSERT_EQ(name.bytes.size(), 255U);
        // Twelve bytes are four whole characters of the second name, so the trace does not cut one
        // in the middle.
        SCOPED_TRACE(name.bytes.substr(0, 12));
        const std::wstring file = path("kept").wstring() + L"/" + name.wide;
        // The first round creates the file and the second replaces it. A temporary name made by
        // adding a suffix to the full name would exceed 255 bytes and fail in either round.
        for (const double x : {1.0, 2.0}) {
            AcDbDatabase database(false);
            auto* marker = new DbTestMarker();
            marker->position.set(x, 0, 0);
            addClosed(database, marker);
            ASSERT_EQ(database.saveAs(file.c_str()), Acad::eOk) << std::wstring(database.lastFileError());
            EXPECT_TRUE(fs::is_regular_file(path("kept") / name.bytes));
            EXPECT_EQ(entriesIn(path("kept")), 1U);
            AcDbDatabase read(false);
            ASSERT_EQ(read.readDwgFile(file.c_str()), Acad::eOk) << std::wstring(read.lastFileError());
            AcDbObjectPointer<DbTestMarker> kept(read.objectIds()[0]);
            ASSERT_EQ(kept.openStatus(), Acad::eOk);
            EXPECT_EQ(kept->position, AcGePoint3d(x, 0, 0));
        }
        // The next name must find the folder empty again, or the count of one entry would not
        // hold.
        fs::remove(path("kept") / name.bytes);
    }
}

TEST_F(DrawingFileTarget, SavingThroughALinkReplacesTheLinkedDrawingAndKeepsTheLink) {
    const fs::path linked = path("kept") / "linked.vdw";
    const fs::path link = path("link.vdw");
    ASSERT_EQ(saveMarker(linked, 1), Acad::eOk);
    // The link and the drawing lie in different folders, so the save has to work beside the
    // drawing and not beside the link.
    fs::create_symlink(linked, link);

    ASSERT_EQ(saveMarker(link, 7), Acad::eOk);
    EXPECT_TRUE(fs::is_symlink(link));
    // The link must still hold the same target path, not merely be some link.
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
    // With 0464 the group may write but the owner may not, so the owner is refused. With 0200 the
    // owner may write but not read, and that is enough for a save.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path file = path("old.vdw");
        // Removing a file needs write permission on the folder, not on the file.
        fs::remove(file);
        ASSERT_EQ(saveMarker(file, 1), Acad::eOk);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        AcDbDatabase database(false);
        auto* marker = new DbTestMarker();
        marker->position.set(2, 0, 0);
        addClosed(database, marker);
        const Acad::ErrorStatus status = database.saveAs(file.wstring().c_str());
        // The mode must be the same whether the save was refused or went through.
        EXPECT_EQ(modeOf(file), c.mode);
        EXPECT_EQ(entriesIn(path("")), 2U);  // the drawing and the folder "kept"
        // An ordinary owner could not read the file back with mode 0200. The mode under test has
        // been checked by now, so it may be changed.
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
            // The position of the first save shows that the refused one left the old drawing in
            // place.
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
    // Both targets give the same status, but the message has to tell a folder from other things
    // that are not regular files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        AcDbDatabase database(false);
        addClosed(database, new DbTestMarker());
        EXPECT_EQ(database.saveAs(c.target.wstring().c_str()), Acad::eFileAccessError);
        EXPECT_EQ(std::wstring(database.lastFileError()), L"cannot save \"" + c.target.wstring() + L"\": " + c.reason);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(path("folder.vdw")));
    // The pipe, folder.vdw and "kept" make three; a fourth entry would be a leftover of a refused
    // save.
    EXPECT_EQ(entriesIn(path("")), 3U);
}

}  // namespace
