#pragma once
// A broken-down calendar time (a "civil" time) and the conversions the clock
// texts need: from Unix seconds in UTC or shifted by a fixed offset, and from
// the local time zone of the TZ database.
#include <cstdint>
#include <string>

namespace lumox {

struct CivilTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..60
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int yearday = 0;  // 0..365, days since 1 January
    int utc_offset = 0;   // seconds east of UTC
    std::string zone;     // abbreviation ("CET"), empty when unknown

    bool operator==(const CivilTime&) const = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t days_from_civil(int year, int month, int day);
void civil_from_days(std::int64_t days, int& year, int& month, int& day);

int days_in_month(int year, int month);
// 0 Sunday .. 6 Saturday.
int weekday_of(int year, int month, int day);

// Unix seconds of a UTC wall time.
std::int64_t unix_from_utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The wall time of an instant shifted by a fixed offset (0 = UTC).
CivilTime civil_from_unix(std::int64_t unix_seconds, int offset_seconds = 0);

// The wall time of an instant in the process's local time zone (TZ, else the
// system zone), offset and abbreviation included.
CivilTime local_civil_time(std::int64_t unix_seconds);

// The current instant in whole Unix seconds.
std::int64_t unix_now();

}  // namespace lumox
