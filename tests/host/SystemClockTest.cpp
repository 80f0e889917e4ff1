#include <gmock/gmock.h>

#include <cwctype>
#include <string>

#include "host/system/CTime.h"
#include "host/system/Guid.h"
#include "host/system/Time.h"

namespace {

// 5 March 2014, a Wednesday, 09:07:30 universal time: 16134 days and 32850 seconds after 1970.
constexpr std::time_t kMoment = 16134LL * 86400 + 32850;
// The same moment in 100-nanosecond intervals since 1601: 11644473600 seconds lie between the two epochs.
constexpr unsigned long long kMomentTicks = (16134ULL * 86400 + 32850 + 11644473600ULL) * 10000000ULL;

class SystemClock : public testing::Test {
protected:
    void SetUp() override { host::setClock(kMoment, 3600); }
    void TearDown() override { host::useSystemClock(); }
};

TEST_F(SystemClock, ReadsTheHostClockInUniversalAndLocalTime) {
    SYSTEMTIME universal{}, local{};
    GetSystemTime(&universal);
    GetLocalTime(&local);
    EXPECT_EQ(universal.wYear, 2014);
    EXPECT_EQ(universal.wMonth, 3);
    EXPECT_EQ(universal.wDay, 5);
    EXPECT_EQ(universal.wDayOfWeek, 3);
    EXPECT_EQ(universal.wHour, 9);
    EXPECT_EQ(local.wHour, 10);
    EXPECT_EQ(local.wMinute, 7);
    EXPECT_EQ(local.wSecond, 30);
    EXPECT_EQ(local.wMilliseconds, 0);

    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now.GetTime(), kMoment);
    EXPECT_EQ(now.GetHour(), 10);
    EXPECT_EQ(now.GetDayOfWeek(), 4);
    EXPECT_EQ(CTime(2014, 3, 5, 10, 7, 30).GetTime(), kMoment);
    EXPECT_EQ(CTime(2014, 3, 6, 0, 30, 0).GetDay(), 6);
}

TEST_F(SystemClock, ConvertsFileTimesWithoutAChangeOfZone) {
    SYSTEMTIME universal{};
    GetSystemTime(&universal);
    FILETIME fileTime{};
    ASSERT_TRUE(SystemTimeToFileTime(&universal, &fileTime));
    EXPECT_EQ((static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime, kMomentTicks);

    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
    EXPECT_EQ(back.wHour, 9);
    EXPECT_EQ(back.wDayOfWeek, 3);

    const SYSTEMTIME epoch = {1601, 1, 1, 1, 0, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToFileTime(&epoch, &fileTime));
    EXPECT_EQ(fileTime.dwLowDateTime | fileTime.dwHighDateTime, 0u);
    const SYSTEMTIME badDays[] = {
        {2014, 2, 0, 29, 0, 0, 0, 0}, {2014, 13, 0, 1, 0, 0, 0, 0}, {1600, 1, 0, 1, 0, 0, 0, 0}};
    for (const SYSTEMTIME& bad : badDays) EXPECT_FALSE(SystemTimeToFileTime(&bad, &fileTime));
    const SYSTEMTIME leapDay = {2000, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_TRUE(SystemTimeToFileTime(&leapDay, &fileTime));
}

TEST(SystemGuid, MakesRandomIdentifiersAndSpellsThemInGroups) {
    GUID first{}, second{};
    ASSERT_EQ(CoCreateGuid(&first), S_OK);
    ASSERT_EQ(CoCreateGuid(&second), S_OK);
    EXPECT_FALSE(first == second);

    RPC_WSTR text = nullptr;
    ASSERT_EQ(UuidToStringW(&first, &text), RPC_S_OK);
    const std::wstring spelled(text);
    ASSERT_EQ(RpcStringFreeW(&text), RPC_S_OK);
    EXPECT_EQ(text, nullptr);
    ASSERT_EQ(spelled.size(), 36u);
    for (std::size_t i = 0; i < spelled.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(spelled[i], L'-');
        } else {
            EXPECT_TRUE(std::iswxdigit(spelled[i]) && !std::iswupper(spelled[i])) << spelled;
        }
    }
    EXPECT_EQ(spelled[14], L'4');  // a random identifier
    EXPECT_THAT(std::wstring(L"89ab"), testing::HasSubstr(std::wstring(1, spelled[19])));

    const GUID known = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    ASSERT_EQ(UuidToStringW(&known, &text), RPC_S_OK);
    EXPECT_EQ(std::wstring(text), L"01234567-89ab-cdef-0123-456789abcdef");
    RpcStringFreeW(&text);
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
