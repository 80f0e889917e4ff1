/*
 * Pins down the host's wide string class and its number reading: lengths with embedded NULs,
 * clipping of positions, editing and formatting. The plain tests need no setup. The last one runs
 * in a German locale that its fixture compiles into a temporary directory, because numbers must be
 * read and printed with a point whatever the locale says. Where the locale cannot be made, that
 * test is skipped.
 */
#include <gmock/gmock.h>

#include <unistd.h>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/system/CString.h"

namespace {

TEST(SystemString, CountsAndComparesEmbeddedNuls) {
    // The length is given, so both NULs count as characters; without it the text would end after
    // "a".
    const CString text(L"a\0b\0", 4);
    EXPECT_EQ(text.GetLength(), 4);
    EXPECT_EQ(text.Find(L'b'), 2);
    // Searching from 2 passes over the NUL at 1 and finds the one at 3.
    EXPECT_EQ(text.Find(CString(L"\0", 1), 2), 3);
    EXPECT_NE(text, CString(L"a"));
    EXPECT_EQ(text, CString(L"a\0b\0", 4));
    EXPECT_LT(CString(L"a"), text);
    EXPECT_EQ(std::wstring(text.GetString()), L"a");  // the C-string view ends at the first NUL

    CString appended(L"x");
    appended += L'\0';
    appended += L'\0';
    EXPECT_EQ(appended.GetLength(), 3);
    EXPECT_EQ(appended.Remove(L'\0'), 2);
    EXPECT_EQ(appended, L"x");
}

TEST(SystemString, CutsAndSearchesWithinTheText) {
    const CString text(L"0-x*(0-y)");
    EXPECT_EQ(text.Mid(2), L"x*(0-y)");
    EXPECT_EQ(text.Mid(4, 3), L"(0-");
    // A count past the end is cut to what is there, and on the next line a negative start counts
    // as 0.
    EXPECT_EQ(text.Mid(7, 50), L"y)");
    EXPECT_EQ(text.Mid(-3, 2), L"0-");
    EXPECT_EQ(text.Mid(20), L"");
    EXPECT_EQ(text.Left(3), L"0-x");
    EXPECT_EQ(text.Left(-1), L"");
    EXPECT_EQ(text.Right(2), L"y)");
    EXPECT_EQ(text.Right(40), text);
    EXPECT_EQ(text.Find(L"0-"), 0);
    EXPECT_EQ(text.Find(L"0-", 1), 5);
    EXPECT_EQ(text.Find(L'q'), -1);
    EXPECT_EQ(text.Find(L'x', 99), -1);
    EXPECT_EQ(text.ReverseFind(L'-'), 6);
    EXPECT_EQ(text.GetAt(2), L'x');
    // The text has 9 characters, so index 9 is just past the last one and answers NUL.
    EXPECT_EQ(text.GetAt(9), L'\0');
}

TEST(SystemString, ReplacesWithoutRescanningWhatItPutIn) {
    CString text(L"(-(-1)*x");
    EXPECT_EQ(text.Replace(L"(-", L"(0-"), 2);
    EXPECT_EQ(text, L"(0-(0-1)*x");
    CString doubled(L"aaa");
    // Each original "a" is replaced once. Scanning the inserted text again would find a new "a"
    // each time and not end.
    EXPECT_EQ(doubled.Replace(L"a", L"aa"), 3);
    EXPECT_EQ(doubled, L"aaaaaa");
    // An empty search text matches nothing and leaves the string alone.
    EXPECT_EQ(doubled.Replace(L"", L"b"), 0);
    EXPECT_EQ(doubled.Replace(L'a', L'c'), 6);
    EXPECT_EQ(doubled, L"cccccc");
}

TEST(SystemString, EditsInPlace) {
    CString text(L"  sin(x) \t");
    EXPECT_EQ(text.Trim(), L"sin(x)");
    EXPECT_EQ(text.MakeUpper(), L"SIN(X)");
    EXPECT_EQ(text.MakeLower(), L"sin(x)");
    EXPECT_EQ(text.Insert(0, L"2*"), 8);
    // Insert answers the new length, and a position past the end means append: 8 characters become
    // 9.
    EXPECT_EQ(text.Insert(99, L'!'), 9);
    EXPECT_EQ(text, L"2*sin(x)!");
    // Removes the four characters "*sin" from index 1 and answers the length left, 5.
    EXPECT_EQ(text.Delete(1, 4), 5);
    EXPECT_EQ(text, L"2(x)!");
    EXPECT_EQ(text.Delete(40, 1), 5);
    EXPECT_EQ(CString(L"xxabxx").Trim(L'x'), L"ab");
    EXPECT_EQ(CString(L"--a-").TrimLeft(L"-"), L"a-");
    EXPECT_EQ(CString(L"Abc").CompareNoCase(L"aBC"), 0);
    EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
}

TEST(SystemString, FormatsWideTextAndNarrowOnRequest) {
    CString text;
    text.Format(L"%s=%d", L"L\u00e4nge", 12);
    EXPECT_EQ(text, L"L\u00e4nge=12");
    // Both %hs and %S take narrow text here, and %5.2f pads 3.14 to five characters.
    text.Format(L"%hs|%S|%c|%5.2f|%I64d", "ab", "cd", L'\u00e9', 3.14159, 1LL << 40);
    EXPECT_EQ(text, L"ab|cd|\u00e9| 3.14|1099511627776");
    const CString name(L"beam");
    text.Format(L"[%s] %%", name);
    EXPECT_EQ(text, L"[beam] %");
    text.AppendFormat(L"%03d", 7);
    EXPECT_EQ(text, L"[beam] %007");
    // A long result must come out whole, without being cut at some fixed buffer size.
    text.Format(L"%s", std::wstring(5000, L'w').c_str());
    EXPECT_EQ(text.GetLength(), 5000);
    text.Format(L"%hs", "\xFF");  // not UTF-8
    EXPECT_EQ(text, L"");
    int written = -1;
    text.Format(L"%d%n", 5, &written);  // a format must not write through its arguments
    EXPECT_EQ(text, L"");
    EXPECT_EQ(written, -1);
}

TEST(SystemString, ReadsNumbersLikeTheRuntimeLibrary) {
    const struct {
        const wchar_t* text;
        double value;
    } cases[] = {{L"2.5", 2.5}, {L"  -0.25x", -0.25}, {L"1.", 1.0}, {L"1e3", 1000.0},
                 {L"abc", 0.0}, {L"", 0.0},           {L"1,5", 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(_wtof(c.text), c.value);
    }
    EXPECT_EQ(_wtof(nullptr), 0.0);
}

/// A locale whose decimal point is a comma, made for the test from the system's locale sources.
class SystemStringInCommaLocale : public testing::Test {
protected:
    // Runs once for the suite. A failing localedef is only remembered, so that SetUp can skip the
    // test instead of failing it.
    static void SetUpTestSuite() {
        directory_ = std::filesystem::temp_directory_path() / ("host-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
        const std::string command =
            "localedef -i de_DE -f UTF-8 --no-archive '" + (directory_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        made_ = std::system(command.c_str()) == 0;
        // The C library looks for locales under LOCPATH, so it must be set before setlocale is
        // called.
        if (made_) ::setenv("LOCPATH", directory_.c_str(), 1);
    }
    static void TearDownTestSuite() {
        ::unsetenv("LOCPATH");
        std::filesystem::remove_all(directory_);
    }

    void SetUp() override {
        if (!made_ || !std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no comma locale can be made here";
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    static inline std::filesystem::path directory_;
    static inline bool made_ = false;
};

TEST_F(SystemStringInCommaLocale, ReadsAndPrintsNumbersWithAPoint) {
    // Without this check the test would also pass in a locale with a point and prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(_wtof(L"1.5"), 1.5);
    EXPECT_EQ(_wtof(L"1,5"), 1.0);
    CString text;
    text.Format(L"%.2f %g", 1.5, 0.25);
    EXPECT_EQ(text, L"1.50 0.25");
}

}  // namespace
