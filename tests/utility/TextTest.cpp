/*
 * Exercises the parts of zorvUtils that deal with text, dates, the registry, modules, files and
 * small tables, and the list class zorvBoolArray. File tests write real files to a temporary
 * folder, while the clock, registry, command line and module list are steered through the host
 * functions. That host state belongs to the whole process, so tests clear or restore what they
 * use, and they read the command line output back to check messages. Several buffers are filled
 * with marks beforehand to tell a refused call from one that wrote something.
 */
#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "host/database/AcDbRecordingFiler.h"
#include "host/system/CommandLine.h"
#include "host/system/Modules.h"
#include "host/system/Registry.h"
#include "host/system/Time.h"
#include "vantrel/utility/zorvBoolArray.h"
#include "vantrel/utility/zorvUtils.h"

namespace {

namespace fs = std::filesystem;

// Owns a folder for as long as the object lives. The process number in the name keeps test
// programs running side by side apart, but two objects alive at once in one process would share
// the folder, and the first to go would delete the files of both.
class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("utility-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // A copy would remove the same folder a second time, while the other object still counts on
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Binary mode keeps the bytes as given, which matters to the tests on line ends and blanks.
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    CString write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return CString((path_ / name).wstring());
    }
    CString missing() const { return CString((path_ / "missing.txt").wstring()); }
    fs::path path(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

TEST(UtilityStrings, BackslashesSpacingAndLists) {
    EXPECT_EQ(zorvUtils::AddBackslash(L"c:\\data"), CString(L"c:\\data\\"));
    EXPECT_EQ(zorvUtils::AddBackslash(L"c:\\data\\"), CString(L"c:\\data\\"));
    // An empty path stays empty, so it does not turn into the root folder.
    EXPECT_EQ(zorvUtils::AddBackslash(L""), CString(L""));
    // Returns just the filler, not the padded text: 5 - 3 = 2 blanks. A width below the text's
    // length gives none.
    EXPECT_EQ(zorvUtils::AddSpacing(L"abc", 5), CString(L"  "));
    EXPECT_EQ(zorvUtils::AddSpacing(L"abc", 2), CString(L""));
    CStringArray list;
    list.Add(L"Beam");
    EXPECT_TRUE(zorvUtils::StringArrayContainsThis(list, L"bEAM"));
    EXPECT_FALSE(zorvUtils::StringArrayContainsThis(list, L"Column"));
    CString folder;
    // The folder helpers replace whatever the string held, and their results end with a backslash
    // so that a file name can follow directly.
    zorvUtils::GetTitleBlocksFolder(folder);
    EXPECT_EQ(folder, CString(L"c:\\zorv\\TitleBlocks\\"));
    zorvUtils::GetDataFolder(folder);
    EXPECT_EQ(folder, CString(L"c:\\zorv\\Data\\"));
    zorvUtils::GetXMLFolder(folder);
    EXPECT_EQ(folder, CString(L"c:\\zorv\\xml\\"));
}

TEST(UtilityDates, JulianDaysAndTheBuildLine) {
    // 1 January 2000 is Julian day 2451545.
    EXPECT_EQ(zorvUtils::ConvertToJulian(1, 1, 2000), 2451545);
    // The arguments are month, day, year. In the leap year 2000 the 29th of February must lie
    // exactly one day from both neighbours.
    EXPECT_EQ(zorvUtils::ConvertToJulian(3, 1, 2000), zorvUtils::ConvertToJulian(2, 29, 2000) + 1);
    EXPECT_EQ(zorvUtils::ConvertToJulian(2, 29, 2000), zorvUtils::ConvertToJulian(2, 28, 2000) + 1);
    // Output collects across calls, so it is emptied first to compare the whole text below.
    host::clearCommandLine();
    CString text;
    ASSERT_TRUE(zorvUtils::GetBuildString(text));
    EXPECT_EQ(text, CString(L"\nBuild Date: April15 , 2010"));
    // The same line is both handed back and printed.
    EXPECT_EQ(host::commandLineOutput(), std::wstring(L"\nBuild Date: April15 , 2010"));
}

TEST(UtilityDates, TimeStampIsTheLocalFileTime) {
    // 2014-03-05 09:07:30 UTC, local time one hour ahead. File times count 100 ns from 1601: 11644473600 s to 1970.
    const std::time_t utc = 1394010450;
    host::setClock(utc, 3600);
    unsigned int low = 0, high = 0;
    ASSERT_TRUE(zorvUtils::CreateTimeStamp(low, high));
    // The fixed clock is process-wide, so it is put back before the result is worked out.
    host::useSystemClock();
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const unsigned long long stamp = (static_cast<unsigned long long>(high) << 32) | low;
    // In numbers: 1394010450 + 3600 + 11644473600 = 13038487650 seconds, times ten million. The
    // hour's offset is part of the stamp, so it counts local time, not UTC.
    EXPECT_EQ(stamp, (static_cast<unsigned long long>(utc + 3600) + 11644473600ULL) * 10000000ULL);
}

TEST(UtilityDates, FileDateIsTheLastWriteInFileTime) {
    TempFolder folder;
    const CString path = folder.write("dated.txt", "x");
    const ::utimbuf times{1394010450, 1394010450};  // 5 March 2014, 09:07:30 UTC
    ASSERT_EQ(::utime(path.toUtf8().c_str(), &times), 0);
    // Month first, in UTC, with the 30 seconds left off. A file that does not exist gives an empty
    // string.
    EXPECT_EQ(zorvUtils::GetFileDate(path), CString(L"03/05/2014 09:07"));
    EXPECT_EQ(zorvUtils::GetFileDate(folder.missing()), CString(L""));
}

TEST(UtilityRegistry, StringsRoundTripWithinTheBuffer) {
    host::clearRegistry();
    const wchar_t* key = L"Software\\Vantrel\\Test";
    // 1 means success. The registry has just been cleared, so the call also has to create the key.
    EXPECT_EQ(zorvUtils::write_registry_string(HKEY_CURRENT_USER, key, L"Folder", L"d:\\steel"), 1);
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, key, L"Folder"), std::wstring(L"d:\\steel"));
    wchar_t buffer[16];
    std::wmemset(buffer, L'#', 16);
    // The size counts characters including the closing zero, not bytes.
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, key, L"Folder", buffer, 16), 1);
    EXPECT_EQ(std::wstring(buffer), L"d:\\steel");
    // Too long for five characters and the zero: refused, the buffer as it was.
    wchar_t small[6];
    std::wmemset(small, L'#', 6);
    // The text has 8 characters and needs 9 with the zero, against 6 available. It is not cut to
    // fit.
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, key, L"Folder", small, 6), 0);
    // The length is given because the untouched buffer holds no closing zero.
    EXPECT_EQ(std::wstring(small, 6), L"######");
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, key, L"Missing", buffer, 16), 0);
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, L"Software\\None", L"Folder", buffer, 16), 0);
}

TEST(UtilityRegistry, EmptyAndOtherTypedValues) {
    host::clearRegistry();
    const wchar_t* key = L"Software\\Vantrel\\Test";
    ASSERT_EQ(zorvUtils::write_registry_string(HKEY_CURRENT_USER, key, L"Empty", L""), 1);
    wchar_t buffer[4] = {L'#', L'#', L'#', L'#'};
    // An empty value also answers 0, but it does write the closing zero. The buffer, not the
    // return value, tells it from a missing value.
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, key, L"Empty", buffer, 4), 0);
    EXPECT_EQ(buffer[0], L'\0');
    HKEY opened = nullptr;
    // The helper stores strings, so the numeric value has to be written through the registry
    // functions themselves.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_WRITE, &opened), 0);
    const DWORD number = 7;
    RegSetValueExW(opened, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    RegCloseKey(opened);
    // The empty read left a zero here. The mark is set again so that a write by the next read
    // would show.
    buffer[0] = L'#';
    EXPECT_EQ(zorvUtils::read_registry_string(HKEY_CURRENT_USER, key, L"Number", buffer, 4), 0);
    EXPECT_EQ(buffer[0], L'#');
    // A key that can be neither opened nor made: nothing written, and the answer says so.
    EXPECT_EQ(zorvUtils::write_registry_string(reinterpret_cast<HKEY>(0x1234), key, L"Folder", L"x"), 0);
}

// Plays the part of the exported LoadManagedDll: 0, its success code, for one path and 3 for
// others.
int acceptingLoader(const wchar_t* path) {
    return std::wstring(path) == L"c:\\plugins\\good.dll" ? 0 : 3;
}

TEST(UtilityModules, ManagedLoaderAnswersZeroForSuccess) {
    host::clearCommandLine();
    // This has to come before the module is registered: without it the function cannot be found,
    // and the failure is reported on the command line.
    EXPECT_FALSE(zorvUtils::LoadNetApp(L"c:\\plugins\\good.dll"));
    EXPECT_EQ(host::commandLineOutput(), std::wstring(L"\nError in getting the function pointer to LoadManagedDll!"));
    const HMODULE module =
        host::registerModule(L"c:\\host\\ACDBMGD.DLL", {{"LoadManagedDll", reinterpret_cast<void*>(&acceptingLoader)}});
    host::clearCommandLine();
    EXPECT_TRUE(zorvUtils::LoadNetApp(L"c:\\plugins\\good.dll"));
    EXPECT_EQ(host::commandLineOutput(), std::wstring());
    EXPECT_FALSE(zorvUtils::LoadNetApp(L"c:\\plugins\\bad.dll"));
    EXPECT_EQ(host::commandLineOutput(), std::wstring(L"\nError in loading the .NET DLL!"));
    // Module registration outlasts the test unless it is undone, and the first check above relies
    // on the function being absent.
    host::unregisterModule(module);
}

TEST(UtilityFiles, TextLinesAreTrimmedPieces) {
    TempFolder folder;
    CStringArray lines;
    EXPECT_FALSE(zorvUtils::ReadTextData(folder.missing(), lines));
    EXPECT_FALSE(zorvUtils::ReadTextData(L"", lines));
    // Blanks and tabs are trimmed at both ends and the empty line is dropped, which leaves two
    // entries.
    ASSERT_TRUE(zorvUtils::ReadTextData(folder.write("lines.txt", "  a \t\n\nb\n"), lines));
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], CString(L"a"));
    EXPECT_EQ(lines[1], CString(L"b"));
    CStringArray pieces;
    ASSERT_TRUE(zorvUtils::ReadTextData(folder.write("long.txt", std::string(400, 'x') + "\n"), pieces));
    // A long line is split, not cut short: 400 = 355 + 45 characters, in two entries.
    ASSERT_EQ(pieces.GetSize(), 2);
    EXPECT_EQ(pieces[0].GetLength(), 355);
    EXPECT_EQ(pieces[1].GetLength(), 45);
}

TEST(UtilityFiles, DataRowsCountNumbersFollowedByABlank) {
    TempFolder folder;
    AcArray<AcGeDoubleArray> rows;
    EXPECT_FALSE(zorvUtils::ReadDataFile(rows, folder.missing()));
    ASSERT_TRUE(zorvUtils::ReadDataFile(rows, folder.write("data.txt", "1.5 2 3\n1.5 2 3 \n\n4\t5 6\n")));
    ASSERT_EQ(rows.length(), 4);
    // The 3 is followed directly by the line end and is not counted. The second line has a blank
    // after it and gives all three numbers.
    EXPECT_EQ(rows[0], AcGeDoubleArray({1.5, 2}));
    EXPECT_EQ(rows[1], AcGeDoubleArray({1.5, 2, 3}));
    // Unlike the text reader, this one keeps an empty line as an empty row, so row numbers stay in
    // step with line numbers.
    EXPECT_TRUE(rows[2].isEmpty());
    // A tab does not separate: "4\t5" reads as 4.
    EXPECT_EQ(rows[3], AcGeDoubleArray({4}));
}

TEST(UtilityFiles, APathThatIsNotARegularFileIsRefusedAtOnce) {
    TempFolder folder;
    const fs::path pipe = folder.path("pipe.txt");
    // Opening a pipe for reading normally waits until someone opens it for writing, so a reader
    // that does not check the file type first would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directory(folder.path("folder.txt"));
    for (const fs::path& path : {pipe, folder.path("folder.txt")}) {
        SCOPED_TRACE(path.string());
        const CString name(path.wstring());
        // Reading runs on its own thread so that the test can give up waiting. The answer is true
        // if either reader reports success or leaves anything in its list.
        auto reading = std::async(std::launch::async, [&] {
            CStringArray lines;
            AcArray<AcGeDoubleArray> rows;
            return zorvUtils::ReadTextData(name, lines) || zorvUtils::ReadDataFile(rows, name) || !lines.IsEmpty() ||
                   !rows.isEmpty();
        });
        const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!answered) {
            // Lets a reader that waits for a writer go on, so that the test ends.
            for (int i = 0; i < 2; ++i) {
                // Without O_NONBLOCK this open could itself wait for a reader; with it, the call
                // fails at once when nobody reads. Closing the writer gives a waiting reader the
                // end of the file. Two rounds serve the two readers, and without them the future's
                // destructor would wait on the thread for good.
                const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) ::close(writer);
            }
        }
        ASSERT_TRUE(answered) << "reading waited for a writer";
        EXPECT_FALSE(reading.get());
    }
}

TEST(UtilityFiles, PointListsFileAsACountAndPoints) {
    AcDbRecordingFiler filer;
    const AcGePoint3dArray points = {{1, 2, 3}, {-4, 5.5, 6}};
    zorvUtils::WritePoints(points, &filer);
    // The layout is a 32-bit count followed by the points in list order; reading depends on
    // exactly this sequence.
    EXPECT_EQ(filer.items(), (std::vector<AcDbFilerItem>{AcDbFilerItem::uint32(2), AcDbFilerItem::point3d(1, 2, 3),
                                                         AcDbFilerItem::point3d(-4, 5.5, 6)}));
    filer.rewind();
    // Starts with a foreign point, so that the comparison fails if reading appends instead of
    // replacing.
    AcGePoint3dArray read = {{9, 9, 9}};
    zorvUtils::ReadPoints(read, &filer);
    EXPECT_EQ(read, points);
    // A count that promises more than the record holds ends at the first failed read.
    AcDbRecordingFiler cut;
    cut.append(AcDbFilerItem::uint32(1000000));
    cut.append(AcDbFilerItem::point3d(1, 1, 1));
    // The list ends with the one point that could be read, so its length comes from successful
    // reads and not from the stored count of a million.
    zorvUtils::ReadPoints(read, &cut);
    EXPECT_EQ(read, AcGePoint3dArray({{1, 1, 1}}));
}

TEST(UtilityRebar, TableRowsByBarNumber) {
    const struct {
        long bar;
        double diameter;
        double weight;
    } rows[] = {{3, 0.375, 0.376}, {8, 1.0, 2.67}, {14, 1.693, 7.65}, {18, 2.257, 13.6}, {4, 0.5, 0.668}};
    for (const auto& row : rows) {
        double diameter = 0, weight = 0;
        ASSERT_TRUE(zorvUtils::GetRebarInfo(row.bar, diameter, weight)) << row.bar;
        EXPECT_EQ(diameter, row.diameter);
        EXPECT_EQ(weight, row.weight);
    }
    double diameter = -1, weight = -1;
    // A bar number without a row answers false and leaves the diameter as it was.
    EXPECT_FALSE(zorvUtils::GetRebarInfo(12, diameter, weight));
    EXPECT_EQ(diameter, -1);
    // Compared on the low 32 bits.
    EXPECT_TRUE(zorvUtils::GetRebarInfo((1L << 32) + 14, diameter, weight));
    EXPECT_TRUE(zorvUtils::FindPositionLable(6, 4));
    EXPECT_FALSE(zorvUtils::FindPositionLable(6, 1));
}

TEST(UtilityBoolArray, ComparesElementsAndCopies) {
    zorvBoolArray a, b;
    EXPECT_TRUE(a == b);
    a.Add(true);
    a.Add(false);
    b.Add(true);
    // Equal length, but the second element differs: true, false against true, true.
    b.Add(true);
    EXPECT_TRUE(a != b);
    zorvBoolArray copy(a);
    EXPECT_TRUE(copy == a);
    b = a;
    EXPECT_TRUE(b == a);
    // Assignment copies the elements: b grows to three while a stays at two, so they are no longer
    // equal.
    b.Add(false);
    EXPECT_FALSE(b == a);
}

TEST(UtilityFixedResults, AnswerTheirValues) {
    // Dereferencing the pointer gives a nameable list instead of a temporary, and it lives until
    // the end of the statement.
    EXPECT_FALSE(zorvUtils::GetOnScreenPoints(*std::make_unique<AcGePoint3dArray>()));
    EXPECT_TRUE(zorvUtils::SetUCSToWCS());
    EXPECT_EQ(zorvUtils::GetViewportNumbers(), 5100);
    double a = 0, b = 0, c = 0;
    zorvUtils::GetGeneralSettingFloorSection(a, b, c);
    EXPECT_EQ(a, 10.0);
    EXPECT_EQ(b, 50.0);
    EXPECT_EQ(c, 30.0);
    EXPECT_EQ(zorvUtils::GetLayoutName(), CString(L"oMBRi Layouts"));
    EXPECT_EQ(zorvUtils::TrimExtraZeroes(L"1.500"), CString(L"1.500"));
    // Set away from the origin so that the overwrite by GetUcs can be seen.
    AcGePoint3d origin(1, 1, 1);
    AcGeVector3d x, y, z;
    ASSERT_TRUE(zorvUtils::GetUcs(origin, x, y, z));
    EXPECT_EQ(origin, AcGePoint3d::kOrigin);
    EXPECT_EQ(z, AcGeVector3d::kZAxis);
}

}  // namespace
