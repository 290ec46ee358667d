#pragma once
// The texts of the island clock, the desktop clock widgets, the world clock
// and the shelf sizes, computed from a wall time. Pure functions: the timers
// take the time once and write the results into the windows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/civil_time.h"

namespace lumox::core {

// The clock settings that shape the island clock.
struct ClockOptions {
    bool mode_24h = false;
    bool show_seconds = true;
    bool show_ampm = true;
    bool show_weekday = true;
    bool show_date = true;
};

struct IslandClockTexts {
    std::string time_text;     // "9:05:00 AM", "21:05"
    std::string date_line;     // "MON JAN 5", "" with weekday and date off
    std::string ampm;          // "%p"
    std::string seconds_text;  // "%S"
    int hour = 0;              // 0..23
    int minute = 0;
    int second = 0;
};

IslandClockTexts island_clock_texts(const ClockOptions& options, const CivilTime& local);

struct WidgetClockTexts {
    std::string time_text;  // "9:05", "21:05:07"
    std::string ampm_text;  // "am", "pm" or empty
    std::string date_text;  // "Monday,  5 January"
};

// A desktop clock widget: 24-hour, seconds and AM/PM as its instance says.
WidgetClockTexts widget_clock_texts(bool mode_24h, bool show_seconds, bool show_ampm, const CivilTime& local);

// European summer time: from 01:00 UTC on the last Sunday of March to 01:00
// UTC on the last Sunday of October.
bool is_summer_time(std::int64_t utc_seconds);

struct WorldCityTime {
    std::string_view key;   // "new_york"
    std::string_view code;  // "ny": the island's properties are world_<code>_<field>
    std::string time;       // "%I:%M", leading zero kept
    std::string ampm;       // "%p"
    std::string date;       // "%b %-d"
    int hour = 0;
    int minute = 0;
    std::string_view zone;  // "UTC -5"
    int offset_seconds = 0;
};

inline constexpr std::size_t kWorldCityCount = 8;

// The eight cities in display order (New York, London, Tokyo, New Delhi,
// Sydney, Paris, Dubai, Singapore), each from UTC with a fixed offset and its
// own summer-time rule.
std::array<WorldCityTime, kWorldCityCount> world_clock(std::int64_t utc_seconds);

// "1023 B", "1.0 KB", "3.5 MB".
std::string shelf_size_text(std::uint64_t bytes);

}  // namespace lumox::core
