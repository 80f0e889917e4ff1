/*
 * Tries saves under random file modes and additions with almost no handles remaining, and compares
 * the outcome with one worked out from the trial's own numbers. The fixture gives a test an empty
 * folder, and the trials of a test share one file name in it, so a trial has to remove or
 * overwrite what the last one left. A trial draws its inputs and notes them, then acts, then
 * returns at the first mismatch. Two helpers save and read back a drawing of one marker, whose x
 * tells which save the file holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DatabaseTestClasses.h"
#include "trials/Trials.h"

// Random trials of what a save may replace and of the handles at the top of their range, each judged by a rule
// written out here: the write bit of the user's class, and the count of handles left below 2^64 - 1.

namespace {

namespace fs = std::filesystem;

// The bound itself is not given out: with 2 handles left the test expects kTop - 2 and kTop - 1,
// and a seed resting at kTop means none remain.
constexpr std::uint64_t kTop = 0xFFFFFFFFFFFFFFFFULL;

class DrawingFileTrials : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("drawing-file-trials-" + std::to_string(::getpid()));
        // A run that ended early may have left files under the same id, and the save test counts
        // the entries.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

/// The marker's x in the drawing file, or NaN when it does not open.
double markerXIn(const fs::path& file) {
    AcDbDatabase read(false);
    // Exactly one object is required, so a lost or doubled marker gives NaN too. NaN differs from
    // both 1 and 2, so the caller's comparison then fails.
    if (read.readDwgFile(file.wstring().c_str()) != Acad::eOk || read.objectIds().length() != 1) return NAN;
    AcDbObjectPointer<DbTestMarker> marker(read.objectIds()[0]);
    return marker.openStatus() == Acad::eOk ? marker->position.x : NAN;
}

Acad::ErrorStatus saveMarker(const fs::path& to, double x) {
    AcDbDatabase database(false);
    auto* marker = new DbTestMarker();
    marker->position.set(x, 0, 0);
    addClosed(database, marker);
    return database.saveAs(to.wstring().c_str());
}

TEST_F(DrawingFileTrials, ASaveReplacesAFileOnlyWhenTheWriteBitOfTheUsersClassIsSet) {
    // Root can give the file to another user, so that the group's and others' bits are tried too; root's own group
    // is its effective one. Another user tries the owner's bits only.
    const bool root = ::geteuid() == 0;
    const fs::path file = folder_ / "drawing.vdw";
    const trials::Tally tally = trials::run("save-mode", 200, 5.0, [&](trials::Trial& trial) {
        const auto mode = static_cast<mode_t>(trial.random.integer(0, 0777));
        const int owner = root ? trial.random.integer(0, 2) : 0;  // 0 the user's, 1 another's in its group, 2 neither
        trial.note("mode %03o, owner class %d", static_cast<unsigned>(mode), owner);
        // Removal needs write permission on the folder, not on the file, so a read-only file from
        // the last trial goes too and the first save finds no file.
        fs::remove(file);
        if (saveMarker(file, 1) != Acad::eOk) return trials::Verdict::wrong("the first save fails");
        if (owner == 1 && ::chown(file.c_str(), 65534, ::getegid()) != 0) return trials::Verdict::wrong("chown fails");
        if (owner == 2 && ::chown(file.c_str(), 65534, 65534) != 0) return trials::Verdict::wrong("chown fails");
        if (::chmod(file.c_str(), mode) != 0) return trials::Verdict::wrong("chmod fails");
        // One class decides, even when another would allow more. Mode 0575 lets the group write,
        // so owner class 1 expects a replacement, while class 0 looks at 0200 and expects a
        // refusal.
        const mode_t writeBit = owner == 0 ? 0200 : owner == 1 ? 0020 : 0002;
        const bool replaced = (mode & writeBit) != 0;

        const Acad::ErrorStatus status = saveMarker(file, 2);
        struct stat after {};
        ::stat(file.c_str(), &after);
        // Mode, owner and group must come through both a refused and a successful save, so a new
        // file put in place of the old one has to take them over. They are compared before the
        // chmod below changes the mode.
        if ((after.st_mode & 0777) != mode) return trials::Verdict::wrong("mode now %03o", after.st_mode & 0777);
        const uid_t owned = owner == 0 ? ::geteuid() : 65534;
        const gid_t grouped = owner == 2 ? 65534 : ::getegid();
        if (after.st_uid != owned || after.st_gid != grouped)
            return trials::Verdict::wrong("owner now %u:%u", after.st_uid, after.st_gid);
        const std::size_t entries =
            static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
        // A helper file left behind by either save would make it two.
        if (entries != 1) return trials::Verdict::wrong("%zu files in the folder", entries);
        ::chmod(file.c_str(), 0644);
        // The drawn mode may deny reading even to the file's owner, hence the chmod to 0644 just
        // before.
        const double x = markerXIn(file);
        if (status != (replaced ? Acad::eOk : Acad::eFileAccessError))
            return trials::Verdict::wrong("status %d", static_cast<int>(status));
        if (x != (replaced ? 2 : 1)) return trials::Verdict::wrong("the file holds x = %g", x);
        return trials::Verdict::right();
    });
    EXPECT_EQ(tally.refused, 0);
}

TEST_F(DrawingFileTrials, HandlesNearTheTopAreGivenOutUntilNoneIsLeftAndTheDrawingSavesEachTime) {
    const fs::path file = folder_ / "top.vdw";
    const trials::Tally tally = trials::run("handles-near-top", 300, 5.0, [&](trials::Trial& trial) {
        const int left = trial.random.integer(0, 5);  // handles left below 2^64 - 1
        // Up to 7 additions against at most 5 handles makes some trials run out.
        const int adds = trial.random.integer(0, 7);
        const bool reopen = trial.random.chance(0.5);
        trial.note("%d handles left, %d objects added, reopened between saves: %d", left, adds, reopen);
        AcDbDatabase database(false);
        AcDbObjectId reserved;
        // Naming the handle below the first one left moves the seed to it, as reading a file that holds it does.
        if (database.getAcDbObjectId(reserved, true, AcDbHandle(kTop - 1 - static_cast<std::uint64_t>(left))) !=
            Acad::eOk)
            return trials::Verdict::wrong("the handle below the seed gets no id");
        std::vector<std::uint64_t> expected, added;
        // With left 2 and adds 5 this holds kTop - 2 and kTop - 1, and the other three additions
        // have to fail.
        for (int i = 0; i < std::min(adds, left); ++i) expected.push_back(kTop - static_cast<std::uint64_t>(left - i));
        for (int i = 0; i < adds; ++i) {
            auto* note = new DbTestNote();
            AcDbObjectId id;
            if (database.addAcDbObject(id, note) != Acad::eOk) {
                // A refused object still belongs to the caller.
                delete note;
            } else {
                note->close();
                added.push_back(id.handle().value());
            }
            // With 5 additions this falls after the third, so the rest take their handles from a
            // seed that came back from the file. With no additions the loop does not run and
            // nothing is reopened.
            if (reopen && i == adds / 2) {
                if (database.saveAs(file.wstring().c_str()) != Acad::eOk ||
                    database.readDwgFile(file.wstring().c_str()) != Acad::eOk)
                    return trials::Verdict::wrong("halfway: %ls", database.lastFileError());
            }
        }
        if (added != expected)
            return trials::Verdict::wrong("%zu objects added, %zu expected", added.size(), expected.size());
        // With left 5 and adds 2 the seed is kTop - 3. Once the additions reach left it stays at
        // kTop and must not wrap to 0.
        const std::uint64_t seed = adds >= left ? kTop : kTop - static_cast<std::uint64_t>(left - adds);
        if (database.handseed().value() != seed)
            return trials::Verdict::wrong("seed %ls", database.handseed().text().c_str());
        if (database.saveAs(file.wstring().c_str()) != Acad::eOk)
            return trials::Verdict::wrong("the save fails: %ls", database.lastFileError());
        AcDbDatabase read(false);
        if (read.readDwgFile(file.wstring().c_str()) != Acad::eOk)
            return trials::Verdict::wrong("the saved drawing does not open: %ls", read.lastFileError());
        // The reserved handle has an id but no object, so it must not be counted.
        if (read.objectIds().length() != static_cast<int>(added.size()))
            return trials::Verdict::wrong("%d objects read back", read.objectIds().length());
        // After a trial without additions the file has no object to work the seed out from, yet
        // the seed must still come back.
        if (read.handseed().value() != seed)
            return trials::Verdict::wrong("seed read back %ls", read.handseed().text().c_str());
        return trials::Verdict::right();
    });
    EXPECT_EQ(tally.refused, 0);
}

}  // namespace
