/*
 * Supplies the current time, converts between calendar fields and FILETIME, and implements CTime
 * over seconds since 1970 in UTC. Readings of the present go through clockSeconds and zone offsets
 * through localOffsetAt; both obey one shared clock, which follows the system until setClock fixes
 * it. Local time is made by adding the offset to UTC seconds and breaking the sum down as if it
 * were UTC. The mutex covers the clock's state, not a pair of calls, so a clock change between
 * reading and offset can show in the result.
 */
#include "host/system/CTime.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace {

constexpr long long kTicksPerSecond = 10'000'000;
constexpr long long kSecondsFrom1601To1970 = 11'644'473'600;

struct Clock {
    std::mutex mutex;
    // Empty while the system clock is followed; offset counts only when this is set.
    std::optional<std::time_t> fixed;
    int offset = 0;
};

Clock& hostClock() {
    static Clock clock;
    return clock;
}

std::tm brokenDown(std::time_t utcSeconds) {
    std::tm fields{};
    gmtime_r(&utcSeconds, &fields);
    return fields;
}

void fill(SYSTEMTIME* time, const std::tm& fields, int milliseconds) {
    // std::tm counts years from 1900 and months from 0; SYSTEMTIME holds the full year and months
    // from 1.
    time->wYear = static_cast<WORD>(fields.tm_year + 1900);
    time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time->wDay = static_cast<WORD>(fields.tm_mday);
    time->wHour = static_cast<WORD>(fields.tm_hour);
    time->wMinute = static_cast<WORD>(fields.tm_min);
    time->wSecond = static_cast<WORD>(fields.tm_sec);
    time->wMilliseconds = static_cast<WORD>(milliseconds);
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

namespace host {

void setClock(std::time_t utcSeconds, int localOffsetSeconds) {
    Clock& clock = hostClock();
    const std::lock_guard lock(clock.mutex);
    clock.fixed = utcSeconds;
    clock.offset = localOffsetSeconds;
}

void useSystemClock() {
    Clock& clock = hostClock();
    const std::lock_guard lock(clock.mutex);
    clock.fixed.reset();
    clock.offset = 0;
}

std::time_t clockSeconds(int* milliseconds) {
    Clock& clock = hostClock();
    {
        const std::lock_guard lock(clock.mutex);
        if (clock.fixed) {
            if (milliseconds) *milliseconds = 0;
            return *clock.fixed;
        }
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Rounding down keeps the milliseconds from going negative before 1970: -0.25 s becomes -1 s
    // and 750 ms.
    const auto whole = std::chrono::floor<std::chrono::seconds>(now);
    if (milliseconds)
        *milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - whole).count());
    return static_cast<std::time_t>(whole.count());
}

int localOffsetAt(std::time_t utcSeconds) {
    Clock& clock = hostClock();
    {
        const std::lock_guard lock(clock.mutex);
        // A fixed clock has one offset for every moment, with no daylight saving change.
        if (clock.fixed) return clock.offset;
    }
    std::tm fields{};
    localtime_r(&utcSeconds, &fields);
    return static_cast<int>(fields.tm_gmtoff);
}

}  // namespace host

void GetSystemTime(SYSTEMTIME* time) {
    if (!time) return;
    int milliseconds = 0;
    const std::time_t now = host::clockSeconds(&milliseconds);
    fill(time, brokenDown(now), milliseconds);
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    int milliseconds = 0;
    const std::time_t now = host::clockSeconds(&milliseconds);
    fill(time, brokenDown(now + host::localOffsetAt(now)), milliseconds);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
    if (!systemTime || !fileTime) return FALSE;
    const SYSTEMTIME& t = *systemTime;
    // The month is tested before the day so that daysIn indexes its table with a valid one. The
    // year limit keeps the tick count within a signed 64-bit number, and wDayOfWeek is ignored.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
        t.wDay > daysIn(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
        t.wMilliseconds > 999) {
        return FALSE;
    }
    std::tm fields{};
    fields.tm_year = t.wYear - 1900;
    fields.tm_mon = t.wMonth - 1;
    fields.tm_mday = t.wDay;
    fields.tm_hour = t.wHour;
    fields.tm_min = t.wMinute;
    fields.tm_sec = t.wSecond;
    // timegm reads the fields as UTC. One millisecond past the start of 1970 gives 11,644,473,600
    // seconds and 116,444,736,000,010,000 ticks.
    const long long seconds = static_cast<long long>(timegm(&fields)) + kSecondsFrom1601To1970;
    const auto ticks = static_cast<unsigned long long>(seconds * kTicksPerSecond + t.wMilliseconds * 10'000LL);
    fileTime->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
    if (!fileTime || !systemTime) return FALSE;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    if (ticks >= 0x8000000000000000ull) return FALSE;
    const auto seconds = static_cast<long long>(ticks / kTicksPerSecond);
    // Whatever is below a millisecond is dropped, so a round trip through SYSTEMTIME can lose up
    // to 9,999 ticks.
    const auto milliseconds = static_cast<int>((ticks % kTicksPerSecond) / 10'000);
    fill(systemTime, brokenDown(static_cast<std::time_t>(seconds - kSecondsFrom1601To1970)), milliseconds);
    return TRUE;
}

// Takes local time; timegm carries fields out of range, so month 13 becomes January of the next
// year.
CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    const std::time_t asUniversal = timegm(&fields);
    // The offset of the moment itself; near a change of zone the first guess may be an hour out.
    std::time_t moment = asUniversal - host::localOffsetAt(asUniversal);
    // If the offset goes from one to two hours at 01:00 UTC, local 01:30 that day is first guessed
    // as 23:30 the evening before; the offset there, one hour, gives the right 00:30.
    moment = asUniversal - host::localOffsetAt(moment);
    time_ = moment;
}

CTime CTime::GetCurrentTime() {
    return CTime(host::clockSeconds());
}

// Worked out afresh for each getter, with the offset that holds at time_ and not the present one.
std::tm CTime::local() const {
    return brokenDown(time_ + host::localOffsetAt(time_));
}

int CTime::GetYear() const {
    return local().tm_year + 1900;
}
int CTime::GetMonth() const {
    return local().tm_mon + 1;
}
int CTime::GetDay() const {
    return local().tm_mday;
}
int CTime::GetHour() const {
    return local().tm_hour;
}
int CTime::GetMinute() const {
    return local().tm_min;
}
int CTime::GetSecond() const {
    return local().tm_sec;
}
