/*
 * Small helpers for text, time stamps, folder names and reinforcing bar sizes. They keep no state
 * between calls and depend on each other only where a folder is built from the base folder. The
 * folder names end in a backslash, so a file name can be appended directly.
 */
#include <cwchar>
#include <cwctype>

#include "host/system/CFileFind.h"
#include "host/system/CommandLine.h"
#include "host/system/Time.h"
#include "utility/Internal.h"

namespace {

constexpr const wchar_t* kVersionText = L"2010.201004159";
constexpr const wchar_t* kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                          L"July",    L"August",   L"September", L"October", L"November", L"December"};

}  // namespace

CString zorvUtils::AddBackslash(const CString& text) {
    // Empty text stays empty, so a missing path does not turn into the root folder.
    if (text.IsEmpty() || text[text.GetLength() - 1] == L'\\') return text;
    return text + L"\\";
}

// Returns the padding alone, not the padded text: width 10 and a text of 7 characters give 3
// spaces.
CString zorvUtils::AddSpacing(const CString& text, const Adesk::Int64& width) {
    const Adesk::Int64 count = width - text.GetLength();
    return count > 0 ? CString(L' ', static_cast<int>(count)) : CString();
}

bool zorvUtils::StringArrayContainsThis(const CStringArray& strings, const CString& text) {
    for (INT_PTR i = 0; i < strings.GetSize(); ++i) {
        if (strings[i].CompareNoCase(text) == 0) return true;
    }
    return false;
}

// The stamp holds local clock time, since the conversion applies no time zone. Clearing the
// milliseconds limits it to whole seconds.
bool zorvUtils::CreateTimeStamp(unsigned int& low, unsigned int& high) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    FILETIME stamp{};
    SystemTimeToFileTime(&now, &stamp);
    low = stamp.dwLowDateTime;
    high = stamp.dwHighDateTime;
    return true;
}

CString zorvUtils::GetFileDate(const wchar_t* path) {
    CFileFind finder;
    if (path == nullptr || !finder.FindFile(path)) return {};
    // CFileFind fills in the details of the found file only after this call, so it has to come
    // before GetLastWriteTime. The time read is UTC and is formatted without conversion to local
    // time.
    finder.FindNextFile();
    FILETIME written{};
    SYSTEMTIME fields{};
    if (!finder.GetLastWriteTime(&written) || !FileTimeToSystemTime(&written, &fields)) return {};
    CString text;
    text.Format(L"%02d/%02d/%04d %02d:%02d", fields.wMonth, fields.wDay, fields.wYear, fields.wHour, fields.wMinute);
    return text;
}

bool zorvUtils::GetBuildString(CString& text) {
    const CString version(kVersionText);
    // The fields are cut out by position: the year from index 5, the month from 9 and the day from
    // 11. The last character is not used.
    const CString month = version.Mid(9, 2), day = version.Mid(11, 2), year = version.Mid(5, 4);
    CString monthName;
    for (int i = 0; i < 12; ++i) {
        CString number;
        number.Format(L"%02d", i + 1);
        if (month == number) monthName = kMonthNames[i];
    }
    text = L"\nBuild Date: " + monthName + day + L" , " + year;
    acutPrintf(L"%s", text);
    return true;
}

int zorvUtils::ConvertToJulian(const Adesk::Int64& month, const Adesk::Int64& day, const Adesk::Int64& year) {
    Adesk::Int64 m = month, y = year;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. Month 1, day 1, year 2000 becomes m = 13, y = 1999 and gives
    // 2451545.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    return static_cast<int>(day + (153 * m - 457) / 5 + 365 * y + y / 4 - y / 100 + y / 400 + 1721119);
}

CString zorvUtils::GetOmbrDir() {
    return L"c:\\zorv\\";
}

void zorvUtils::GetXMLFolder(CString& folder) {
    folder = L"c:\\zorv\\xml\\";
}

void zorvUtils::GetDataFolder(CString& folder) {
    folder = L"c:\\zorv\\Data\\";
}

void zorvUtils::GetTitleBlocksFolder(CString& folder) {
    folder = GetOmbrDir() + L"TitleBlocks\\";
}

// Bars 3 to 8 measure their number divided by 8; the larger ones depart from that, hence the
// table. An unlisted number such as 12 leaves both outputs unchanged.
bool zorvUtils::GetRebarInfo(const Adesk::Int64& bar, double& diameter, double& weight) {
    static constexpr struct {
        int bar;
        double diameter;
        double weight;
    } kBars[] = {{3, 0.375, 0.376}, {4, 0.5, 0.668},   {5, 0.625, 1.043}, {6, 0.75, 1.502},
                 {7, 0.875, 2.044}, {8, 1.0, 2.67},    {9, 1.128, 3.4},   {10, 1.27, 4.303},
                 {11, 1.41, 5.313}, {14, 1.693, 7.65}, {18, 2.257, 13.6}};
    const auto number = static_cast<Adesk::Int32>(bar & 0xFFFFFFFF);
    for (const auto& row : kBars) {
        if (row.bar != number) continue;
        diameter = row.diameter;
        weight = row.weight;
        return true;
    }
    return false;
}

// True when all bits of b are set in a: 6 contains 2 but not 3. With b = 0 it always holds.
bool zorvUtils::FindPositionLable(int a, int b) {
    return (a & b) == b;
}
