// Calendar files as calendar programs export them (tests/fixtures/ics): what
// the card lists on a day, read in two local zones. "Now" is 1 December 2026,
// midnight local time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/calendar_card.h"
#include "services/ics_reader.h"
#include "services/ics_reader.h"
#include "support/calendar_events.h"
#include "support/local_zone.h"
#include "support/temp_dir.h"

namespace {
using lumox::services::CalendarEvent;
using lumox::services::parse_ics_events;
using lumox::services::sort_and_cap_events;
using lumox::test::LocalZone;

constexpr std::int64_t kCardNow = 20261201000000;

std::vector<CalendarEvent> card_events_of(const std::string& text) {
    std::vector<CalendarEvent> events = parse_ics_events(text, kCardNow);
    sort_and_cap_events(events);
    return events;
}

// "label | summary" of each row the card lists on the day.
std::vector<std::string> listed_on(const std::vector<CalendarEvent>& events, int year, int month, int day) {
    std::vector<std::string> rows;
    for (const auto& row : lumox::core::events_on_day(events, *lumox::core::day_of(year, month, day)))
        rows.push_back(row.time.toStdString() + " | " + row.title.toStdString());
    return rows;
}

std::string ics_fixture(const std::string& name) {
    return lumox::test::read_file(std::string(LUMOX_SOURCE_DIR) + "/tests/fixtures/ics/" + name);
}

constexpr const char* kBerlin = "Europe/Berlin";
constexpr const char* kLosAngeles = "America/Los_Angeles";
constexpr const char* kKolkata = "Asia/Kolkata";

// A file read in a local zone, and what the card lists on a day.
struct DayCase {
    const char* file;
    const char* zone;
    int year, month, day;
    std::vector<std::string> listed;
};

void expect_listed(const std::vector<DayCase>& cases) {
    for (const DayCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.zone + " on " + std::to_string(c.year) + "-" +
                     std::to_string(c.month) + "-" + std::to_string(c.day));
        LocalZone zone(c.zone);
        EXPECT_EQ(listed_on(card_events_of(ics_fixture(c.file)), c.year, c.month, c.day), c.listed);
    }
}

TEST(IcsCalendarFiles, EventsListedOnADayInTwoZones) {
    expect_listed({
        // UTC times shown at their local time; a late UTC event moves to the day it falls on.
        {"utc.ics", kBerlin, 2026, 12, 17, {"Dec 17, 4:00 PM | Standup"}},
        {"utc.ics", kBerlin, 2026, 12, 18, {"Dec 18, 3:00 AM | Late call"}},
        {"utc.ics", kLosAngeles, 2026, 12, 17, {"Dec 17, 7:00 AM | Standup", "Dec 17, 6:00 PM | Late call"}},
        // IANA zone names, also behind a publisher's prefix.
        {"tzid_iana.ics", kBerlin, 2026, 12, 17, {"Dec 17, 4:00 PM | Review"}},
        {"tzid_iana.ics", kBerlin, 2026, 12, 18, {"Dec 18, 1:00 AM | Tokyo call"}},
        {"tzid_iana.ics", kLosAngeles, 2026, 12, 17, {"Dec 17, 7:00 AM | Review", "Dec 17, 4:00 PM | Tokyo call"}},
        // A Windows zone name (mapped to its IANA zone) and a zone only the file's VTIMEZONE defines.
        {"tzid_windows.ics", kBerlin, 2026, 12, 17,
         {"Dec 17, 5:00 PM | Offshore sync", "Dec 17, 6:00 PM | Planning"}},
        {"tzid_windows.ics", kLosAngeles, 2026, 12, 17,
         {"Dec 17, 8:00 AM | Offshore sync", "Dec 17, 9:00 AM | Planning"}},
        // Floating times and dates are the same wall time and day everywhere.
        {"floating.ics", kBerlin, 2026, 12, 17, {"Dec 17, 9:00 AM | Gym"}},
        {"floating.ics", kLosAngeles, 2026, 12, 17, {"Dec 17, 9:00 AM | Gym"}},
        {"all_day.ics", kBerlin, 2026, 12, 17, {"Dec 17 | Holiday"}},
        {"all_day.ics", kLosAngeles, 2026, 12, 17, {"Dec 17 | Holiday"}},
        {"all_day.ics", kLosAngeles, 2026, 12, 18, {}},
        // Folded lines, the TZID and start folded too.
        {"folded.ics", kBerlin, 2026, 12, 17,
         {"Dec 17, 8:00 AM | Quarterly planning with the design team and every lead of the platformgroup"}},
        {"folded.ics", kLosAngeles, 2026, 12, 16,
         {"Dec 16, 11:00 PM | Quarterly planning with the design team and every lead of the platformgroup"}},
        {"folded.ics", kLosAngeles, 2026, 12, 17, {}},
        // Parameters on SUMMARY and DTSTART, escapes in the text.
        {"parameters.ics", kBerlin, 2026, 12, 17, {"Dec 17, 11:00 AM | Team sync, room 4; floor 2 bring notes"}},
        {"parameters.ics", kLosAngeles, 2026, 12, 17, {"Dec 17, 2:00 AM | Team sync, room 4; floor 2 bring notes"}},
        // Weekly on two days, six times, one excluded, one moved.
        {"weekly.ics", kBerlin, 2026, 12, 7, {"Dec 07, 10:00 AM | Weekly sync"}},
        {"weekly.ics", kBerlin, 2026, 12, 9, {}},
        {"weekly.ics", kBerlin, 2026, 12, 14, {"Dec 14, 2:00 PM | Weekly sync (moved)"}},
        {"weekly.ics", kBerlin, 2026, 12, 23, {"Dec 23, 10:00 AM | Weekly sync"}},
        {"weekly.ics", kBerlin, 2026, 12, 28, {}},
        {"weekly.ics", kLosAngeles, 2026, 12, 14, {"Dec 14, 5:00 AM | Weekly sync (moved)"}},
        {"weekly.ics", kLosAngeles, 2026, 12, 16, {"Dec 16, 1:00 AM | Weekly sync"}},
        // Monthly until a UTC time: the March instance lies after it.
        {"monthly.ics", kBerlin, 2026, 12, 15, {"Dec 15, 6:00 PM | Rent"}},
        {"monthly.ics", kLosAngeles, 2027, 2, 15, {"Feb 15, 9:00 AM | Rent"}},
        {"monthly.ics", kLosAngeles, 2027, 3, 15, {}},
        // Yearly from long ago, on its date.
        {"yearly.ics", kBerlin, 2027, 3, 20, {"Mar 20 | Birthday"}},
        {"yearly.ics", kLosAngeles, 2027, 3, 20, {"Mar 20 | Birthday"}},
        {"yearly.ics", kLosAngeles, 2027, 3, 19, {}},
        // Cancelled events and cancelled instances are left out.
        {"cancelled.ics", kBerlin, 2026, 12, 16, {"Dec 16, 6:00 PM | Course"}},
        {"cancelled.ics", kBerlin, 2026, 12, 17, {}},
        {"cancelled.ics", kLosAngeles, 2026, 12, 18, {"Dec 18, 9:00 AM | Course"}},
        // A rule without end: its instances reach the days ahead (summer time there).
        {"unbounded.ics", kBerlin, 2027, 6, 1, {"Jun 01, 11:00 AM | Daily"}},
        {"unbounded.ics", kLosAngeles, 2027, 6, 1, {"Jun 01, 2:00 AM | Daily"}},
    });
}

// What an independent reader of the same files lists, where Lumox's reading
// used to differ: a one-word TZID that is no zone of the system (the file's
// VTIMEZONE of that name holds), an hourly rule with INTERVAL and BYHOUR, a
// local time that occurs twice (the first instant), and events that cover
// more than one day (listed on each day they cover).
TEST(IcsCalendarFiles, WhatAnIndependentReaderLists) {
    expect_listed({
        {"tzid_one_word.ics", kBerlin, 2026, 12, 16, {"Dec 16, 10:00 PM | Suva office"}},
        {"tzid_one_word.ics", kBerlin, 2026, 12, 17, {"Dec 17, 3:00 PM | East coast standup"}},
        {"tzid_one_word.ics", kLosAngeles, 2026, 12, 16, {"Dec 16, 1:00 PM | Suva office"}},
        {"tzid_one_word.ics", kLosAngeles, 2026, 12, 17, {"Dec 17, 6:00 AM | East coast standup"}},
        // Every fifth hour from 1 December 9:00 that falls at 9 or 10 o'clock:
        // the 1st, 2nd, 6th, 7th, 11th ... (floating: the same everywhere).
        {"hourly_interval_byhour.ics", kBerlin, 2026, 12, 2, {"Dec 02, 10:00 AM | Every fifth hour at nine or ten"}},
        {"hourly_interval_byhour.ics", kBerlin, 2026, 12, 3, {}},
        {"hourly_interval_byhour.ics", kLosAngeles, 2026, 12, 5, {}},
        {"hourly_interval_byhour.ics", kLosAngeles, 2026, 12, 6, {"Dec 06, 9:00 AM | Every fifth hour at nine or ten"}},
        // 2:30 on 31 October 2027 comes twice in Berlin: the first is 0:30 UTC.
        {"dst_fold.ics", kLosAngeles, 2027, 10, 30,
         {"Oct 30, 5:15 PM | Backup window", "Oct 30, 5:30 PM | Night shift handover"}},
        {"dst_fold.ics", kKolkata, 2027, 10, 31,
         {"Oct 31, 5:45 AM | Backup window", "Oct 31, 6:00 AM | Night shift handover"}},
        // Three days (the end date is the day after), a night past midnight,
        // and an event that ends exactly at midnight.
        {"multi_day.ics", kBerlin, 2026, 12, 21, {"Dec 21 | Conference"}},
        {"multi_day.ics", kLosAngeles, 2026, 12, 23, {"Dec 21 | Conference"}},
        {"multi_day.ics", kLosAngeles, 2026, 12, 24, {}},
        {"multi_day.ics", kBerlin, 2026, 12, 19, {"Dec 18, 8:00 PM | Release night"}},
        {"multi_day.ics", kLosAngeles, 2026, 12, 19, {}},
        {"multi_day.ics", kBerlin, 2026, 12, 29, {}},
        {"multi_day.ics", kKolkata, 2026, 12, 29, {"Dec 28, 1:30 PM | Ends at midnight"}},
    });
}

// 120 daily series counted from 1990 and a counted half-hour rule from 2020
// all reach today: each shows, however far its start lies back.
TEST(IcsCalendarFiles, LongCountedSeriesReachToday) {
    for (const char* where : {kBerlin, kKolkata}) {
        SCOPED_TRACE(where);
        LocalZone zone(where);
        const auto rows = listed_on(card_events_of(ics_fixture("long_counted_series.ics")), 2026, 12, 1);
        std::set<std::string> series;
        int half_hourly = 0;
        for (const std::string& row : rows) {
            if (row.find("| Series ") != std::string::npos) series.insert(row.substr(row.find("| ")));
            if (row.find("| Half-hourly check") != std::string::npos) ++half_hourly;
        }
        EXPECT_EQ(series.size(), 120u);
        EXPECT_EQ(half_hourly, 48);
    }
}

// A rule without end fills the list from now on: the earliest 250 instances,
// the first of them today.
TEST(IcsCalendarFiles, ARuleWithoutEndGivesTheNext250Instances) {
    LocalZone zone(kBerlin);
    const auto events = card_events_of(ics_fixture("unbounded.ics"));
    ASSERT_EQ(events.size(), lumox::services::kMaxCalendarEvents);
    EXPECT_EQ(events.front().start, 20261201100000);
    EXPECT_EQ(events.back().start, 20270807110000);  // summer time by then
}

// Files that ask for far more instances than anyone can see: the reading
// keeps to its caps and still lists what the card needs.
TEST(IcsCalendarFiles, HostileRecurrencesStayBounded) {
    LocalZone zone(kBerlin);
    auto calendar = [](const std::string& events) { return "BEGIN:VCALENDAR\r\n" + events + "END:VCALENDAR\r\n"; };
    auto event = [](const std::string& uid, const std::string& lines) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\n" + lines + "END:VEVENT\r\n";
    };
    std::string many_dates = "DTSTART:20261202T000000Z\r\n";
    for (int i = 0; i < 100000; ++i) many_dates += "RDATE:" + std::to_string(20270101 + i % 28) + "T000000Z\r\n";
    std::string many_rules;
    for (int i = 0; i < 2000; ++i)
        many_rules += event("rule-" + std::to_string(i), "DTSTART:20200101T000000Z\r\nRRULE:FREQ=MINUTELY\r\n");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"every second without end", calendar(event("seconds", "DTSTART:20261130T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"))},
        {"every second on a day that never comes",
         calendar(event("never", "DTSTART:20261130T000000Z\r\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n"))},
        {"a count of a billion from the year 1000",
         calendar(event("count", "DTSTART:10000101T000000Z\r\nRRULE:FREQ=DAILY;COUNT=1000000000;BYMONTH=2;BYMONTHDAY=30\r\n"))},
        {"a hundred thousand extra dates", calendar(event("dates", many_dates))},
        {"two thousand rules every minute", calendar(many_rules)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CalendarEvent> events = parse_ics_events(c.text, kCardNow);
        EXPECT_LE(events.size(), 4 * lumox::services::kMaxCalendarEvents + lumox::services::kMaxCalendarEvents);
        sort_and_cap_events(events);
        EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                                   [](const auto& a, const auto& b) { return a.start < b.start; }));
    }
}

TEST(IcsCalendarFiles, WindowEndsWithTheStripAroundTheLastPickerYear) {
    EXPECT_EQ(lumox::services::ics_window_end_key(20261201000000), 20360702235959);
    EXPECT_EQ(lumox::services::ics_window_end_key(20400101000000), 20410703235959);
    EXPECT_EQ(lumox::services::ics_window_end_key(20100101000000), 20260703235959);
}

}  // namespace
