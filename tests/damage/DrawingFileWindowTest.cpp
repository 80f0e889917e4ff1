#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CutRecord.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbProxy.h"

// Opening reads a drawing file through a window of about a megabyte: the file is never held whole beside the
// drawing that it becomes.

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = std::size_t{1} << 20;

/// A proxy entity whose record is one item of `size` bytes, each the proxy's number.
AcDbProxyEntity* proxyOf(int number, std::size_t size) {
    std::vector<Adesk::UInt8> record = {11};
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<Adesk::UInt8>(size >> (8 * i)));
    record.insert(record.end(), size, static_cast<Adesk::UInt8>(number));
    return new AcDbProxyEntity({L"PlantRecordHolder", L"PLANTRECORDHOLDER", L"Holds bytes", std::move(record)});
}

}  // namespace

TEST(DrawingFileWindow, AFileOfManyMegabytesOpensWithoutAnAllocationOfItsSize) {
    const fs::path file = fs::temp_directory_path() / ("drawing-file-window-" + std::to_string(::getpid()) + ".vdw");
    AcDbDatabase saved(false);
    // Eight records of 0.6 MiB, each below the window's size; and one of 1.5 MiB, which the window must grow for.
    for (int i = 0; i < 8; ++i) saved.addAcDbObject(proxyOf(i, 6 * kMiB / 10));
    saved.addAcDbObject(proxyOf(8, 3 * kMiB / 2));
    ASSERT_EQ(saved.saveAs(file.wstring().c_str()), Acad::eOk);
    ASSERT_GT(fs::file_size(file), 6 * kMiB);

    AcDbDatabase read(false);
    cut::AllocationWatch::start();
    const Acad::ErrorStatus status = read.readDwgFile(file.wstring().c_str());
    const cut::AllocationTally tally = cut::AllocationWatch::stop();
    fs::remove(file);
    ASSERT_EQ(status, Acad::eOk) << std::wstring(read.lastFileError());
    // The largest is the window grown for the largest frame, or that frame's record: at most twice 1.5 MiB.
    EXPECT_LE(tally.largest, 3 * kMiB + 64);
    EXPECT_GE(tally.largest, 3 * kMiB / 2);
    const AcDbObjectIdArray ids = read.objectIds();
    ASSERT_EQ(ids.length(), 9);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbProxyEntity> proxy(ids[i]);
        ASSERT_EQ(proxy.openStatus(), Acad::eOk);
        const std::vector<Adesk::UInt8>& bytes = proxy->record().bytes;
        ASSERT_EQ(bytes.size(), 5 + (i < 8 ? 6 * kMiB / 10 : 3 * kMiB / 2));
        EXPECT_EQ(bytes.back(), i);
    }
}

// A frame that claims the largest length or text count in a file of a few bytes costs the window's first
// megabyte, not the claim.
TEST(DrawingFileWindow, AClaimBeyondAShortFileIsACutOffFrameAndCostsNoMoreThanTheWindow) {
    const fs::path file = fs::temp_directory_path() / ("drawing-file-claim-" + std::to_string(::getpid()) + ".vdw");
    const std::vector<std::uint8_t> head = {'V', 'T', 'L', 'D', 'R', 'A', 'W', 0x1A, 2, 0, 0, 0, 'V', 'F', 'R', 'M'};
    const std::vector<std::uint8_t> claims[] = {
        {1, 0xFF, 0xFF, 0xFF, 0xFF},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    1,    0,    0,    0,
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7},
    };
    for (const std::vector<std::uint8_t>& claim : claims) {
        SCOPED_TRACE(claim.size());
        std::vector<std::uint8_t> bytes = head;
        bytes.insert(bytes.end(), claim.begin(), claim.end());
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        AcDbDatabase read(false);
        cut::AllocationWatch::start();
        const Acad::ErrorStatus status = read.readDwgFile(file.wstring().c_str());
        const cut::AllocationTally tally = cut::AllocationWatch::stop();
        EXPECT_EQ(status, Acad::eDamagedFile);
        EXPECT_THAT(std::wstring(read.lastFileError()), testing::HasSubstr(L"offset 12: the frame is cut off"));
        EXPECT_LE(tally.largest, kMiB + 64);
    }
    fs::remove(file);
}
