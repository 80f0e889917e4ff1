#pragma once

#include <compare>
#include <ctime>

#include "host/Export.h"
#include "host/system/Time.h"
#include "host/system/Types.h"

/// A moment to the second, held as seconds since 1970 in universal time; its fields read in local time.
class HOST_API CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t time) : time_(time) {}
    /// The moment of that local date and time.
    CTime(int year, int month, int day, int hour, int minute, int second);

    /// Now, by the host's clock.
    static CTime GetCurrentTime();

    std::time_t GetTime() const { return time_; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    friend auto operator<=>(const CTime&, const CTime&) = default;

private:
    std::tm local() const;

    std::time_t time_ = 0;
};
