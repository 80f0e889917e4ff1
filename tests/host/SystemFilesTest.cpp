#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "host/system/CFileFind.h"
#include "host/system/TextFile.h"

using testing::ElementsAre;

namespace {

class SystemFiles : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("host-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "sub");
        for (const char* name : {"a.txt", "B.TXT", "c.dat"}) std::ofstream(folder_ / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::wstring path(const std::wstring& name) const { return folder_.wstring() + L"\\" + name; }

    static std::vector<std::wstring> namesFound(CFileFind& finder, const std::wstring& pattern) {
        std::vector<std::wstring> names;
        for (BOOL more = finder.FindFile(pattern.c_str()); more;) {
            more = finder.FindNextFile();
            names.push_back(finder.GetFileName().str());
        }
        return names;
    }

    std::filesystem::path folder_;
};

TEST_F(SystemFiles, FindsFilesByWildcardInNameOrder) {
    CFileFind finder;
    EXPECT_THAT(namesFound(finder, path(L"*.txt")), ElementsAre(L"B.TXT", L"a.txt"));
    EXPECT_EQ(finder.GetFilePath(), CString(path(L"a.txt").c_str()));
    EXPECT_THAT(namesFound(finder, path(L"?.dat")), ElementsAre(L"c.dat"));
    EXPECT_THAT(namesFound(finder, path(L"*.*")), ElementsAre(L".", L"..", L"B.TXT", L"a.txt", L"c.dat", L"sub"));
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    EXPECT_FALSE(finder.FindFile(path(L"*.none").c_str()));
    EXPECT_FALSE(finder.FindFile((folder_.wstring() + L"/missing/*").c_str()));
    EXPECT_EQ(finder.GetFileName(), L"");
}

TEST_F(SystemFiles, GivesTheLastWriteTimeInUniversalTime) {
    // 5 March 2014 09:07:00 universal time.
    const timespec times[2] = {{16134LL * 86400 + 32820, 0}, {16134LL * 86400 + 32820, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder_ / "a.txt").c_str(), times, 0), 0);
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(path(L"a.txt").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    FILETIME written{};
    ASSERT_TRUE(finder.GetLastWriteTime(&written));
    SYSTEMTIME fields{};
    ASSERT_TRUE(FileTimeToSystemTime(&written, &fields));
    EXPECT_EQ(fields.wYear, 2014);
    EXPECT_EQ(fields.wMonth, 3);
    EXPECT_EQ(fields.wDay, 5);
    EXPECT_EQ(fields.wHour, 9);
    EXPECT_EQ(fields.wMinute, 7);
}

TEST_F(SystemFiles, ReadsTextFilesAsUtf8LineByLineWhateverTheLocale) {
    const std::string longLine(400, 'z');
    std::ofstream(folder_ / "lines.txt") << "\xEF\xBB\xBFL\xC3\xA4nge 1.5\n\n" << longLine << "\n";
    std::FILE* file = _wfopen(path(L"lines.txt").c_str(), L"r");
    ASSERT_NE(file, nullptr);
    std::vector<std::wstring> pieces;
    wchar_t buffer[356];
    while (std::fgetws(buffer, 356, file)) pieces.emplace_back(buffer);
    std::fclose(file);
    EXPECT_THAT(pieces,
                ElementsAre(L"L\u00e4nge 1.5\n", L"\n", std::wstring(355, L'z'), std::wstring(45, L'z') + L"\n"));

    EXPECT_EQ(_wfopen(path(L"missing.txt").c_str(), L"r"), nullptr);
    std::FILE* bytes = _wfopen(path(L"lines.txt").c_str(), L"rb");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::fgetc(bytes), 0xEF);
    std::fclose(bytes);
}

TEST_F(SystemFiles, ReadingOpensOnlyARegularFileAndNeverWaits) {
    ASSERT_EQ(::mkfifo((folder_ / "pipe.txt").c_str(), 0644), 0);
    std::ofstream(folder_ / "wide.txt", std::ios::binary) << std::string("h\0i\0\n\0", 6);
    const struct {
        const wchar_t* name;
        const wchar_t* mode;
        int error;
    } refused[] = {
        {L"pipe.txt", L"r", EINVAL}, {L"pipe.txt", L"rb", EINVAL},   {L"pipe.txt", L"r, ccs=UTF-16LE", EINVAL},
        {L"sub", L"r", EISDIR},      {L"missing.txt", L"r", ENOENT},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name) + L" " + c.mode));
        auto opening = std::async(std::launch::async, [&] {
            errno = 0;
            std::FILE* file = _wfopen(path(c.name).c_str(), c.mode);
            const int error = errno;
            if (file != nullptr) std::fclose(file);
            return std::make_pair(file != nullptr, error);
        });
        const bool answered = opening.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!answered) {
            const int writer = ::open((folder_ / "pipe.txt").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        ASSERT_TRUE(answered) << "opening waited for a writer";
        EXPECT_EQ(opening.get(), std::make_pair(false, c.error));
    }
    // A converted encoding reads the checked file itself.
    std::FILE* wide = _wfopen(path(L"wide.txt").c_str(), L"r, ccs=UTF-16LE");
    ASSERT_NE(wide, nullptr);
    wchar_t buffer[8];
    ASSERT_NE(std::fgetws(buffer, 8, wide), nullptr);
    std::fclose(wide);
    EXPECT_EQ(std::wstring(buffer), L"hi\n");
}

TEST_F(SystemFiles, WritesWideTextAsUtf8) {
    std::FILE* file = _wfopen(path(L"out.txt").c_str(), L"w");
    ASSERT_NE(file, nullptr);
    std::fputws(L"\u00e9t\u00e9\n", file);
    std::fclose(file);
    std::ifstream in(folder_ / "out.txt", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, "\xC3\xA9t\xC3\xA9\n");
}

}  // namespace
