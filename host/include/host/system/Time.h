#pragma once

#include <ctime>

#include "host/Export.h"
#include "host/system/Types.h"

/// A date and time broken into fields; months and days count from 1, the day of the week from 0 for Sunday.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

/// A time as 100-nanosecond intervals since 1 January 1601, split into 32-bit halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

/// The current time in universal time and in local time, both from the host's clock.
HOST_API void GetSystemTime(SYSTEMTIME* time);
HOST_API void GetLocalTime(SYSTEMTIME* time);
/// Converts between the two forms without any change of zone; false for fields out of range or a time before 1601.
HOST_API BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
HOST_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

namespace host {

/// Stops the host's clock at `utcSeconds` (seconds since 1970 in universal time), with local time that many seconds
/// ahead of universal time. Until then, and after `useSystemClock`, the clock is the system's, in the process's
/// time zone.
HOST_API void setClock(std::time_t utcSeconds, int localOffsetSeconds = 0);
HOST_API void useSystemClock();
/// The clock's current time in seconds since 1970, universal time, and the milliseconds past that second.
HOST_API std::time_t clockSeconds(int* milliseconds = nullptr);
/// How many seconds local time is ahead of universal time at that moment.
HOST_API int localOffsetAt(std::time_t utcSeconds);

}  // namespace host
