#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CutRecord.h"
#include "entities/MemberFixture.h"

// The drawings kept in tests/data were written in the first version of the file format. Opened and saved again,
// they are written in the current one, and every object keeps its class and its record byte for byte.

namespace {

namespace fs = std::filesystem;

/// Each object's class name and record, by handle.
std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>> objectsOf(
    const std::vector<cut::FileFrame>& frames) {
    std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>> objects;
    for (const cut::FileFrame& frame : frames) {
        if (frame.kind == 2 || frame.kind == 3) objects[frame.handle] = {frame.className, frame.record};
    }
    return objects;
}

class StoredDrawingVersion : public MemberTest {};

}  // namespace

TEST_F(StoredDrawingVersion, StoredDrawingsAreSavedInTheCurrentVersionWithTheirRecordsUnchanged) {
    const fs::path copy = fs::temp_directory_path() / ("stored-drawing-version-" + std::to_string(::getpid()) + ".vdw");
    for (const char* name : {"early-order.vdw", "late-order.vdw"}) {
        SCOPED_TRACE(name);
        const std::string stored = std::string(VANTREL_TESTS_DIR) + "/data/drawings/" + name;
        const std::vector<std::uint8_t> before = cut::readFile(stored);
        ASSERT_GE(before.size(), 12u);
        ASSERT_EQ(before[8], 1);  // the first version of the format
        AcDbDatabase drawing(false);
        acdbHostApplicationServices()->setWorkingDatabase(&drawing);
        ASSERT_EQ(drawing.readDwgFile(std::wstring(stored.begin(), stored.end()).c_str()), Acad::eOk);
        ASSERT_EQ(drawing.saveAs(copy.wstring().c_str()), Acad::eOk) << std::wstring(drawing.lastFileError());
        acdbHostApplicationServices()->setWorkingDatabase(&database_);

        const std::vector<std::uint8_t> after = cut::readFile(copy.string());
        ASSERT_GE(after.size(), 12u);
        EXPECT_EQ(after[8], 2);
        const auto storedObjects = objectsOf(cut::framesOf(before));
        ASSERT_FALSE(storedObjects.empty());
        EXPECT_EQ(objectsOf(cut::framesOf(after)), storedObjects);
        EXPECT_LT(after.size(), before.size());
    }
    fs::remove(copy);
}
