#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/system/CArchive.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

std::vector<BYTE> stored(const CString& text) {
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << text;
    EXPECT_FALSE(archive.HasFailed());
    return file.Contents();
}

/// The header and length bytes that lead a UTF-16 text of `length` code units.
std::vector<BYTE> headerOf(const CString& text, std::size_t length) {
    std::vector<BYTE> bytes = stored(text);
    bytes.resize(bytes.size() - 2 * length);
    return bytes;
}

bool loads(const std::vector<BYTE>& bytes, CString& text) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    archive >> text;
    return !archive.HasFailed();
}

TEST(SystemArchive, TextsCarryTheUnicodeTagAndTheirCodeUnits) {
    EXPECT_THAT(stored(CString()), ElementsAre(0xFF, 0xFE, 0xFF, 0x00));
    EXPECT_THAT(stored(CString(L"a\0b", 3)), ElementsAre(0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0, 0, 'b', 0));
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << "\xC3\xA9";  // narrow text is UTF-8
    EXPECT_THAT(file.Contents(), ElementsAre(0xFF, 0xFE, 0xFF, 0x01, 0xE9, 0x00));
    // Outside the basic plane a character is two code units.
    EXPECT_THAT(stored(CString(L"\U0001F600")), ElementsAre(0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE));
}

TEST(SystemArchive, LengthsGrowAtTheirBoundaries) {
    const struct {
        std::size_t length;
        std::vector<BYTE> header;
    } cases[] = {
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CString text(L'q', static_cast<int>(c.length));
        text.SetAt(static_cast<int>(c.length) - 1, L'\0');
        EXPECT_THAT(headerOf(text, c.length), ElementsAreArray(c.header));
        CString loaded;
        ASSERT_TRUE(loads(stored(text), loaded));
        EXPECT_EQ(loaded, text);
    }
}

TEST(SystemArchive, ReadsNarrowTextsOfOlderArchives) {
    CString text;
    ASSERT_TRUE(loads({0x03, 'a', 'b', 0xE9}, text));
    EXPECT_EQ(text, L"ab\u00e9");
    std::vector<BYTE> longer = {0xFF, 0x00, 0x01};
    longer.insert(longer.end(), 256, 'z');
    ASSERT_TRUE(loads(longer, text));
    EXPECT_EQ(text, CString(L'z', 256));
}

TEST(SystemArchive, AFailedReadLeavesItsTargetAndStaysFailed) {
    const std::vector<std::vector<BYTE>> damaged = {
        {},
        {0xFF, 0xFE},
        {0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // a 32-bit length of FFFFFFFF
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00},                    // the tag where a length belongs
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        CString text(L"kept");
        EXPECT_FALSE(loads(bytes, text));
        EXPECT_EQ(text, L"kept");
    }
    const std::vector<BYTE> bytes = {0x01, 0x02};
    CMemFile file(bytes.data(), 2);
    CArchive archive(&file, CArchive::load);
    int wide = 7;
    archive >> wide;
    EXPECT_TRUE(archive.HasFailed());
    EXPECT_EQ(wide, 7);
    BYTE small = 9;
    archive >> small;
    EXPECT_EQ(small, 9);  // sticky: even a byte that is there is not read
}

TEST(SystemArchive, ScalarsAreLittleEndianInTheirFixedSizes) {
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << 1.0 << 0x01020304 << static_cast<WORD>(0xBEEF) << true << -2L;
        archive << static_cast<long>(1LL << 40);  // does not fit a stored long
        EXPECT_TRUE(archive.HasFailed());
    }
    EXPECT_THAT(file.Contents(),
                ElementsAre(0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 4, 3, 2, 1, 0xEF, 0xBE, 1, 0xFE, 0xFF, 0xFF, 0xFF));
    file.Seek(0, CFile::begin);
    CArchive archive(&file, CArchive::load);
    double number = 0;
    int integer = 0;
    WORD word = 0;
    bool flag = false;
    long value = 0;
    archive >> number >> integer >> word >> flag >> value;
    EXPECT_FALSE(archive.HasFailed());
    EXPECT_EQ(number, 1.0);
    EXPECT_EQ(integer, 0x01020304);
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, -2);
    archive << 3;  // a loading archive does not store
    EXPECT_TRUE(archive.HasFailed());
}

TEST(SystemArchive, StoresToAFileOnDiskAndReadsItBack) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("host-archive-" + std::to_string(::getpid()) + ".bin");
    const CString name(path.wstring().c_str());
    CFile missing;
    EXPECT_FALSE(missing.Open(name, CFile::modeRead));
    {
        CFile file;
        ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeWrite));
        CArchive archive(&file, CArchive::store);
        archive << CString(L"HEA 200") << 2.5;
    }
    CFile file;
    ASSERT_TRUE(file.Open(name, CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 4u + 14u + 8u);
    CArchive archive(&file, CArchive::load);
    CString text;
    double number = 0;
    archive >> text >> number;
    EXPECT_FALSE(archive.HasFailed());
    EXPECT_EQ(text, L"HEA 200");
    EXPECT_EQ(number, 2.5);
    archive >> number;
    EXPECT_TRUE(archive.HasFailed());
    file.Close();
    std::filesystem::remove(path);
}

}  // namespace
