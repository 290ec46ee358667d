/*
 * Converts between Unix seconds and calendar fields with integer arithmetic on a day count in
 * which 1970-01-01 is day 0. Dates pass through days_from_civil and civil_from_days, which undo
 * each other for valid dates; the functions on Unix seconds split off whole days of 86400 seconds.
 * Zone rules come from the C library, in local_civil_time, which falls back to UTC when that
 * fails.
 */
#include "util/civil_time.h"

#include <chrono>
#include <ctime>

namespace lumox {

namespace {

// Rounds toward negative infinity where C++ division truncates toward zero, so instants before
// 1970 fall in the right day: floor_div(-1, 86400) is -1, not 0. b must not be zero.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// Howard Hinnant's days-from-civil algorithm (eras of 400 years).
std::int64_t days_from_civil(int year, int month, int day) {
    // The year is counted from March, so the leap day comes last and shifts no other month;
    // January and February belong to the year before.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468
    // gives 0.
    return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing; otherwise the era's last day, 146096, would give
    // year 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int days_in_month(int year, int month) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap(year) ? 29 : lengths[month - 1];
}

int weekday_of(int year, int month, int day) {
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((days_from_civil(year, month, day) % 7) + 7 + 4) % 7);
}

std::int64_t unix_from_utc(int year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

CivilTime civil_from_unix(std::int64_t unix_seconds, int offset_seconds) {
    const std::int64_t shifted = unix_seconds + offset_seconds;
    const std::int64_t days = floor_div(shifted, 86400);
    const std::int64_t rest = shifted - days * 86400;
    CivilTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // The remainder keeps the sign of days, hence the + 7: day -1 gives 10 % 7 = 3, a Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    t.yearday = static_cast<int>(days - days_from_civil(t.year, 1, 1));
    t.utc_offset = offset_seconds;
    if (offset_seconds == 0) t.zone = "UTC";
    return t;
}

CivilTime local_civil_time(std::int64_t unix_seconds) {
    const std::time_t when = static_cast<std::time_t>(unix_seconds);
    std::tm tm{};
    if (!localtime_r(&when, &tm)) return civil_from_unix(unix_seconds);
    CivilTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.yearday = tm.tm_yday;
    t.utc_offset = static_cast<int>(tm.tm_gmtoff);
    t.zone = tm.tm_zone ? tm.tm_zone : "";
    return t;
}

std::int64_t unix_now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace lumox
