/*
 * Checks the texts of the island clock, the widget clock and the world clock, the European summer
 * time rule, and the size text of the shelf. Most cases are tables of instants built with
 * unix_from_utc(), so they do not depend on the machine's zone. Two tests do switch the process
 * zone through TZ, and they call tzset() after each change and once more at the end. The world
 * clock's own offset rules are tested at their switch instants and then against the time zone
 * database.
 */
#include <ctime>
#include <gtest/gtest.h>
#include <map>

#include "core/clock_texts.h"
#include "support/temp_dir.h"
#include "util/civil_time.h"

using lumox::civil_from_unix;
using lumox::unix_from_utc;
using lumox::core::ClockOptions;
using lumox::core::island_clock_texts;
using lumox::core::is_summer_time;
using lumox::core::widget_clock_texts;
using lumox::core::world_clock;

namespace {

// The five options are, in order: 24-hour clock, seconds, AM/PM, weekday, date.
struct IslandCase {
    const char* name;
    ClockOptions options;
    std::int64_t instant;
    const char* time_text;
    const char* date_line;
};

TEST(IslandClock, TextsTable) {
    const std::int64_t morning = unix_from_utc(2026, 1, 5, 9, 5, 0);     // Monday
    const std::int64_t evening = unix_from_utc(2026, 1, 5, 21, 5, 9);
    const std::int64_t midnight = unix_from_utc(2026, 10, 31, 0, 7, 0);  // Saturday
    // The 12-hour form drops the leading zero and turns hour 0 into 12; the 24-hour form pads to
    // two digits and shows no AM/PM even when asked. The date line joins the parts that are
    // switched on, and is empty when both are off.
    const IslandCase cases[] = {
        {"12h seconds ampm", {false, true, true, true, true}, morning, "9:05:00 AM", "MON JAN 5"},
        {"12h no seconds", {false, false, true, true, true}, evening, "9:05 PM", "MON JAN 5"},
        {"12h no ampm", {false, false, false, true, true}, evening, "9:05", "MON JAN 5"},
        {"24h ignores ampm", {true, false, true, true, true}, evening, "21:05", "MON JAN 5"},
        {"24h keeps leading zero", {true, true, false, true, true}, morning, "09:05:00", "MON JAN 5"},
        {"midnight is 12", {false, false, true, true, true}, midnight, "12:07 AM", "SAT OCT 31"},
        {"weekday only", {true, false, false, true, false}, morning, "09:05", "MON"},
        {"date only", {true, false, false, false, true}, morning, "09:05", "JAN 5"},
        {"neither", {true, false, false, false, false}, morning, "09:05", ""},
    };
    for (const auto& c : cases) {
        // civil_from_unix() gives UTC fields, so the table holds in whatever zone the machine is
        // set to.
        const auto texts = island_clock_texts(c.options, civil_from_unix(c.instant));
        EXPECT_EQ(texts.time_text, c.time_text) << c.name;
        EXPECT_EQ(texts.date_line, c.date_line) << c.name;
    }
    // The separate fields keep their own forms: hour stays on the 24-hour scale at 21 although
    // ampm says PM, and seconds_text is padded while second is the plain number 9.
    const auto t = island_clock_texts({}, civil_from_unix(evening));
    EXPECT_EQ(t.ampm, "PM");
    EXPECT_EQ(t.seconds_text, "09");
    EXPECT_EQ(std::tie(t.hour, t.minute, t.second), std::make_tuple(21, 5, 9));
}

// The island shows local time: the same instant reads differently per zone.
TEST(IslandClock, UsesLocalTimeOfTheZone) {
    // Late evening in UTC, so zones to the east are already on the next day: 23:30 plus 9 hours is
    // 8:30 AM on Thursday in Tokyo, and minus 7 hours is 4:30 PM on Wednesday in Los Angeles.
    const std::int64_t instant = unix_from_utc(2026, 7, 1, 23, 30, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"UTC", "11:30 PM|WED JUL 1"},
        {"America/Los_Angeles", "4:30 PM|WED JUL 1"},
        {"Asia/Tokyo", "8:30 AM|THU JUL 2"},
        {"Asia/Kolkata", "5:00 AM|THU JUL 2"},
    };
    for (const auto& [tz, expected] : cases) {
        lumox::test::ScopedEnv env("TZ", tz);
        // The C library keeps the zone it read last, so it has to be told that TZ has changed.
        tzset();
        const auto texts = island_clock_texts({false, false, true, true, true}, lumox::local_civil_time(instant));
        EXPECT_EQ(texts.time_text + "|" + texts.date_line, expected) << tz;
    }
    // The last ScopedEnv is gone by now; this loads the restored zone for the tests that follow.
    tzset();
}

// Unlike the island, the widget keeps am/pm in lower case in a field of its own. The day is padded
// with a space to two places, hence the two spaces before 5 and one before 25. The 24-hour row
// leaves am/pm empty although it is switched on.
TEST(WidgetClock, TextsTable) {
    struct Case {
        bool h24, seconds, ampm;
        std::int64_t instant;
        const char *time, *ampm_text, *date;
    } cases[] = {
        {false, false, true, unix_from_utc(2026, 1, 5, 9, 5, 7), "9:05", "am", "Monday,  5 January"},
        {false, true, true, unix_from_utc(2026, 1, 5, 21, 5, 7), "9:05:07", "pm", "Monday,  5 January"},
        {false, false, false, unix_from_utc(2026, 1, 5, 21, 5, 7), "9:05", "", "Monday,  5 January"},
        {true, true, true, unix_from_utc(2026, 11, 25, 9, 5, 7), "09:05:07", "", "Wednesday, 25 November"},
    };
    for (const auto& c : cases) {
        const auto t = widget_clock_texts(c.h24, c.seconds, c.ampm, civil_from_unix(c.instant));
        EXPECT_EQ(t.time_text, c.time);
        EXPECT_EQ(t.ampm_text, c.ampm_text);
        EXPECT_EQ(t.date_text, c.date);
    }
}

// Maps city code to offset text for one instant, so a table row can name its city without relying
// on the order of world_clock().
std::map<std::string, std::string> zones_at(std::int64_t t) {
    std::map<std::string, std::string> out;
    for (const auto& city : world_clock(t)) out[std::string(city.code)] = std::string(city.zone);
    return out;
}

// The switch instants of each rule, one second either side.
TEST(WorldClock, OffsetsAcrossSummerTimeSwitches) {
    // Each switch has its last second under the old offset and its first under the new one. New
    // York changes at 2:00 local time, which is 07:00 UTC at -5 in March and 06:00 UTC at -4 in
    // November.
    struct Case {
        const char* code;
        std::int64_t instant;
        const char* zone;
    } cases[] = {
        // New York: second Sunday of March 07:00 UTC, first Sunday of November 06:00 UTC.
        {"ny", unix_from_utc(2026, 3, 8, 6, 59, 59), "UTC -5"},
        {"ny", unix_from_utc(2026, 3, 8, 7, 0, 0), "UTC -4"},
        {"ny", unix_from_utc(2026, 11, 1, 5, 59, 59), "UTC -4"},
        {"ny", unix_from_utc(2026, 11, 1, 6, 0, 0), "UTC -5"},
        // Europe: last Sunday of March and of October, 01:00 UTC.
        {"ldn", unix_from_utc(2026, 3, 29, 0, 59, 59), "UTC +0"},
        {"ldn", unix_from_utc(2026, 3, 29, 1, 0, 0), "UTC +1"},
        {"par", unix_from_utc(2026, 10, 25, 0, 59, 59), "UTC +2"},
        {"par", unix_from_utc(2026, 10, 25, 1, 0, 0), "UTC +1"},
        // Sydney: 16:00 UTC on the Saturday before the first Sunday of April
        // (2026-04-05) and of October (2026-10-04).
        {"syd", unix_from_utc(2026, 4, 4, 15, 59, 59), "UTC +11"},
        {"syd", unix_from_utc(2026, 4, 4, 16, 0, 0), "UTC +10"},
        {"syd", unix_from_utc(2026, 10, 3, 15, 59, 59), "UTC +10"},
        {"syd", unix_from_utc(2026, 10, 3, 16, 0, 0), "UTC +11"},
        // A month whose first day is a Sunday (2029-04-01): the Saturday is in March.
        {"syd", unix_from_utc(2029, 3, 31, 15, 59, 59), "UTC +11"},
        {"syd", unix_from_utc(2029, 3, 31, 16, 0, 0), "UTC +10"},
        {"tky", unix_from_utc(2026, 7, 1), "UTC +9"},
        {"del", unix_from_utc(2026, 7, 1), "UTC +5:30"},
        {"dxb", unix_from_utc(2026, 7, 1), "UTC +4"},
        {"sin", unix_from_utc(2026, 7, 1), "UTC +8"},
    };
    // A code missing from the map yields an empty text, which fails the comparison rather than
    // crashing.
    for (const auto& c : cases) EXPECT_EQ(zones_at(c.instant)[c.code], c.zone) << c.code << " at " << c.instant;
}

// Our fixed rules must agree with the TZ database wherever the current rules
// hold: every hour (the switches fall on the hour) through eleven years.
TEST(WorldClock, AgreesWithTheTimeZoneDatabase) {
    const std::pair<const char*, const char*> zones[] = {
        {"ny", "America/New_York"}, {"ldn", "Europe/London"}, {"syd", "Australia/Sydney"},
        {"par", "Europe/Paris"},    {"tky", "Asia/Tokyo"},    {"del", "Asia/Kolkata"},
        {"dxb", "Asia/Dubai"},      {"sin", "Asia/Singapore"},
    };
    // The end is exclusive, so the years covered are 2020 to 2030.
    const std::int64_t from = unix_from_utc(2020, 1, 1), to = unix_from_utc(2031, 1, 1);
    for (const auto& [code, tz] : zones) {
        lumox::test::ScopedEnv env("TZ", tz);
        tzset();
        int mismatches = 0;
        // Stops after three mismatches per zone, since one wrong rule would otherwise report
        // thousands of hours.
        for (std::int64_t t = from; t < to && mismatches < 3; t += 3600) {
            int ours = 0;
            for (const auto& city : world_clock(t))
                if (city.code == code) ours = city.offset_seconds;
            // Both offsets are in seconds east of UTC, so half-hour zones such as Delhi compare
            // exactly.
            const int theirs = lumox::local_civil_time(t).utc_offset;
            if (ours != theirs) {
                ++mismatches;
                ADD_FAILURE() << code << " at " << t << ": " << ours << " vs " << theirs;
            }
        }
    }
    tzset();
}

TEST(WorldClock, TextsOfEachCity) {
    // 2026-01-05 14:05:00 UTC: winter in the north, summer in Sydney.
    const auto cities = world_clock(unix_from_utc(2026, 1, 5, 14, 5, 0));
    std::vector<std::string> got;
    // Joins the fields into one line per city. The hour and minute numbers are printed unpadded,
    // so 09:05 AM ends in 9:5.
    for (const auto& c : cities)
        got.push_back(std::string(c.key) + " " + c.time + " " + c.ampm + " " + c.date + " " +
                      std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // Vectors compare by position, so this also fixes the order of the cities. New Delhi is 14:05
    // plus 5:30, or 19:35; Sydney is plus 11 hours, which passes midnight into Jan 6. Hours are
    // padded here even on the 12-hour scale.
    const std::vector<std::string> expected = {
        "new_york 09:05 AM Jan 5 9:5",  "london 02:05 PM Jan 5 14:5",  "tokyo 11:05 PM Jan 5 23:5",
        "new_delhi 07:35 PM Jan 5 19:35", "sydney 01:05 AM Jan 6 1:5",  "paris 03:05 PM Jan 5 15:5",
        "dubai 06:05 PM Jan 5 18:5",    "singapore 10:05 PM Jan 5 22:5",
    };
    EXPECT_EQ(got, expected);
}

// The start instant counts as summer and the end instant does not. In 2027 the last Sundays are
// March 28 and October 31, the latter also being the last day of its month.
TEST(EuropeanSummerTime, StartsAndEndsAtOneUtc) {
    EXPECT_FALSE(is_summer_time(unix_from_utc(2027, 3, 28, 0, 59, 59)));
    EXPECT_TRUE(is_summer_time(unix_from_utc(2027, 3, 28, 1, 0, 0)));
    EXPECT_TRUE(is_summer_time(unix_from_utc(2027, 10, 31, 0, 59, 59)));
    EXPECT_FALSE(is_summer_time(unix_from_utc(2027, 10, 31, 1, 0, 0)));
}

// The unit is chosen from the byte count before rounding, so 1048575 stays in KB and rounds up to
// 1024.0 KB, while one byte more gives 1.0 MB. Sizes past a gigabyte stay in MB: 10 times 1024 is
// 10240.0 MB.
TEST(ShelfSizeText, Table) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},         {1024, "1.0 KB"},      {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},   {5347738, "5.1 MB"},   {10ull << 30, "10240.0 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(lumox::core::shelf_size_text(bytes), text) << bytes;
}

}  // namespace
