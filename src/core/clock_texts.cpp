/*
 * Formats the local time for the island and widget clocks, works out the wall time of a fixed set
 * of world cities, and writes byte counts as short sizes. The functions keep no state: the time is
 * always passed in, so equal input gives equal output. World times do not use a time zone
 * database; each city has a standard and a summer offset, and rules based on the Sundays of a
 * month decide which applies.
 */
#include "core/clock_texts.h"

#include <charconv>

#include "util/text.h"
#include "util/time_format.h"

namespace lumox::core {

namespace {

// Removes one zero at most: "09:05" becomes "9:05", while "12:30" stays as it is.
std::string strip_leading_zero(std::string text) {
    if (!text.empty() && text.front() == '0') text.erase(0, 1);
    return text;
}

std::string time_pattern(bool mode_24h, bool show_seconds) {
    std::string pattern = mode_24h ? "%H:%M" : "%I:%M";
    if (show_seconds) pattern += ":%S";
    return pattern;
}

// Day of month of the n-th Sunday (n from 1) of a month, scanning upwards.
int nth_sunday(int year, int month, int n) {
    int seen = 0;
    for (int day = 1; day <= days_in_month(year, month); ++day) {
        // seen goes up only on Sundays, because the right side of && is skipped on other days.
        if (weekday_of(year, month, day) == 0 && ++seen == n) return day;
    }
    // Reached only when the month has fewer than n Sundays.
    return days_in_month(year, month);
}

// Day of month of the last Sunday, scanning down from the end.
int last_sunday(int year, int month) {
    for (int day = days_in_month(year, month); day >= 1; --day) {
        if (weekday_of(year, month, day) == 0) return day;
    }
    // Not reached for a real month, since the loop meets a Sunday within its first seven steps.
    return 1;
}

int utc_year(std::int64_t utc_seconds) { return civil_from_unix(utc_seconds).year; }

// Both switches happen at 02:00 local time, which is 07:00 UTC at UTC -5 in March and 06:00 UTC at
// UTC -4 in November. In 2024 summer time runs from 10 March 07:00 UTC up to, but not including, 3
// November 06:00 UTC.
bool new_york_summer(std::int64_t t) {
    const int year = utc_year(t);
    const std::int64_t start = unix_from_utc(year, 3, nth_sunday(year, 3, 2), 7);
    const std::int64_t end = unix_from_utc(year, 11, nth_sunday(year, 11, 1), 6);
    return t >= start && t < end;
}

// Sydney leaves summer time at 03:00 local (16:00 UTC the day before) on the
// first Sunday of April and enters it at 02:00 local (16:00 UTC the day
// before) on the first Sunday of October: the switch instants fall on the
// Saturday before those Sundays in UTC.
bool sydney_summer(std::int64_t t) {
    const int year = utc_year(t);
    // The day is taken off in seconds and not from the day number, so a first Sunday on the 1st
    // correctly gives the last day of the month before.
    const std::int64_t end = unix_from_utc(year, 4, nth_sunday(year, 4, 1), 16) - 86400;
    const std::int64_t start = unix_from_utc(year, 10, nth_sunday(year, 10, 1), 16) - 86400;
    // Summer spans the turn of the year in the south, so within one calendar year it is two
    // pieces, joined with || where the northern rules use &&.
    return t < end || t >= start;
}

enum class Rule { None, NewYork, Europe, Sydney };

// Offsets are seconds east of UTC, and each label must agree with the offset before it. Cities
// without summer time repeat the same pair, so either choice would give the right result.
struct City {
    std::string_view key;
    std::string_view code;
    int standard_offset;
    std::string_view standard_label;
    int summer_offset;
    std::string_view summer_label;
    Rule rule;
};

// world_clock returns the cities in this order.
constexpr City kCities[kWorldCityCount] = {
    {"new_york", "ny", -18000, "UTC -5", -14400, "UTC -4", Rule::NewYork},
    {"london", "ldn", 0, "UTC +0", 3600, "UTC +1", Rule::Europe},
    {"tokyo", "tky", 32400, "UTC +9", 32400, "UTC +9", Rule::None},
    {"new_delhi", "del", 19800, "UTC +5:30", 19800, "UTC +5:30", Rule::None},
    {"sydney", "syd", 36000, "UTC +10", 39600, "UTC +11", Rule::Sydney},
    {"paris", "par", 3600, "UTC +1", 7200, "UTC +2", Rule::Europe},
    {"dubai", "dxb", 14400, "UTC +4", 14400, "UTC +4", Rule::None},
    {"singapore", "sin", 28800, "UTC +8", 28800, "UTC +8", Rule::None},
};

bool in_summer(Rule rule, std::int64_t t, bool europe) {
    switch (rule) {
        case Rule::None: return false;
        case Rule::NewYork: return new_york_summer(t);
        case Rule::Europe: return europe;
        // Europe's answer is passed in because London and Paris switch at the same instant, so
        // world_clock works it out once.
        case Rule::Sydney: return sydney_summer(t);
    }
    return false;
}

}  // namespace

IslandClockTexts island_clock_texts(const ClockOptions& options, const CivilTime& local) {
    IslandClockTexts out;
    std::string time = format_time(time_pattern(options.mode_24h, options.show_seconds), local);
    if (!options.mode_24h) {
        // The zero is dropped only on the 12-hour clock; the 24-hour clock keeps "09:05".
        time = strip_leading_zero(std::move(time));
        if (options.show_ampm) time += " " + format_time("%p", local);
    }
    out.time_text = std::move(time);

    std::string date;
    if (options.show_weekday) date = ascii_upper(format_time("%a", local));
    if (options.show_date) {
        // The space is added only after a weekday, so a date on its own has no leading blank. With
        // both options off, the line is empty.
        if (!date.empty()) date += ' ';
        date += ascii_upper(format_time("%b %-d", local));
    }
    out.date_line = std::move(date);
    out.hour = local.hour;
    out.minute = local.minute;
    out.second = local.second;
    // Filled in whatever the options say, unlike the suffix in time_text.
    out.ampm = format_time("%p", local);
    out.seconds_text = format_time("%S", local);
    return out;
}

WidgetClockTexts widget_clock_texts(bool mode_24h, bool show_seconds, bool show_ampm, const CivilTime& local) {
    WidgetClockTexts out;
    out.time_text = format_time(time_pattern(mode_24h, show_seconds), local);
    if (!mode_24h) {
        out.time_text = strip_leading_zero(std::move(out.time_text));
        // Here the suffix goes into a field of its own, in lower case, and stays empty on the
        // 24-hour clock.
        if (show_ampm) out.ampm_text = ascii_lower(format_time("%p", local));
    }
    out.date_text = format_time("%A, %e %B", local);
    return out;
}

// The European rule: from 01:00 UTC on the last Sunday of March up to 01:00 UTC on the last Sunday
// of October. In 2024 those are 31 March and 27 October.
bool is_summer_time(std::int64_t t) {
    const int year = utc_year(t);
    const std::int64_t start = unix_from_utc(year, 3, last_sunday(year, 3), 1);
    const std::int64_t end = unix_from_utc(year, 10, last_sunday(year, 10), 1);
    return t >= start && t < end;
}

std::array<WorldCityTime, kWorldCityCount> world_clock(std::int64_t utc_seconds) {
    const bool europe = is_summer_time(utc_seconds);
    std::array<WorldCityTime, kWorldCityCount> out;
    for (std::size_t i = 0; i < kWorldCityCount; ++i) {
        const City& city = kCities[i];
        const bool summer = in_summer(city.rule, utc_seconds, europe);
        WorldCityTime& w = out[i];
        w.key = city.key;
        w.code = city.code;
        w.offset_seconds = summer ? city.summer_offset : city.standard_offset;
        w.zone = summer ? city.summer_label : city.standard_label;
        // The offset can move the date as well as the hour: 20:00 UTC is 05:00 the next day in
        // Tokyo, so the date below is taken from the shifted time.
        const CivilTime wall = civil_from_unix(utc_seconds, w.offset_seconds);
        w.time = format_time("%I:%M", wall);
        w.ampm = format_time("%p", wall);
        w.date = format_time("%b %-d", wall);
        w.hour = wall.hour;
        w.minute = wall.minute;
    }
    return out;
}

// Units are powers of 1024, and MB is the largest. 1023 gives "1023 B", 1536 gives "1.5 KB", and 5
// GiB gives "5120.0 MB". Just under a limit, rounding can show the full unit: 1048575 gives
// "1024.0 KB".
std::string shelf_size_text(std::uint64_t bytes) {
    auto with_unit = [](std::uint64_t value, std::uint64_t unit, const char* suffix) {
        // One decimal, rounded as printf's %.1f does for these magnitudes.
        const double scaled = static_cast<double>(value) / static_cast<double>(unit);
        // The largest 64-bit count divided by 1024 or more has at most 17 digits before the point,
        // so 48 characters are enough and the error code can be ignored.
        char buf[48];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 1);
        (void)ec;
        return std::string(buf, end) + suffix;
    };
    if (bytes < 1024) return std::to_string(bytes) + " B";
    if (bytes < 1048576) return with_unit(bytes, 1024, " KB");
    return with_unit(bytes, 1048576, " MB");
}

}  // namespace lumox::core
