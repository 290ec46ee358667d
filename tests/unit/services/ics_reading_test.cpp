/*
 * Checks how calendar text becomes a sorted, capped list of events. The first tests take single
 * start values and wall times to a sortable number and a label; the next ones feed whole texts to
 * the parser and compare the events kept, in file order, with "now" at noon on 1 March 2025. The
 * parser neither sorts nor applies the cap of 250: that is a separate step, tested last on events
 * built by hand. Where a text holds UTC or zoned times, the local zone is set before parsing,
 * since keys and labels are in local time.
 */
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "services/ics_reader.h"
#include "support/calendar_events.h"
#include "support/local_zone.h"
#include "util/utf8.h"

namespace {
using lumox::services::CalendarEvent;
using lumox::services::ics_key_of;
using lumox::services::ics_start_key;
using lumox::services::ics_start_label;
using lumox::services::is_icalendar_text;
using lumox::services::parse_ics_events;
using lumox::services::sort_and_cap_events;

using lumox::test::kNowKey;
using lumox::test::summaries;

// The key is the date and time written as one decimal number, year first, so comparing numbers
// compares times. Both functions work on the bare value and know no zone: a trailing Z changes
// nothing here, and the shift to local time is seen only in the events of parse_ics_events.
TEST(IcsReading, StartKeyAndLabelOfDtstartValues) {
    struct Case {
        std::string value;
        // 0 stands for a value that gives no usable start.
        std::int64_t key;
        std::string label;
    };
    // The label cuts month and day at fixed offsets. "2025-03-10" has "-0" where the month
    // belongs, which names no month, and "3-" where the day belongs, giving " 3-". The time is
    // taken after the T, wherever it stands: in the last case the hour is "12" and the two minute
    // bytes are "3" and the first half of a two-byte character, which is dropped, leaving "12:3
    // PM".
    const std::vector<Case> cases = {
        {"20250310T150000", 20250310150000, "Mar 10, 3:00 PM"},
        {"20250310T000500Z", 20250310000500, "Mar 10, 12:05 AM"},  // the digits as written
        {"20250310", 20250310000000, "Mar 10"},                      // date only: midnight
        {"20251231T120000", 20251231120000, "Dec 31, 12:00 PM"},
        {"20250105T090700", 20250105090700, "Jan 05, 9:07 AM"},
        {"20250105T235959", 20250105235959, "Jan 05, 11:59 PM"},
        {"20250105T150000123", 20250105150000, "Jan 05, 3:00 PM"},  // only the first 14 digits
        {"20251310T100000", 20251310100000, " 10, 10:00 AM"},       // no month 13: empty name
        {"20250310T15000", 0, "Mar 10"},      // 13 digits: no key; too short for a time
        {"20250310T1", 0, "Mar 10"},
        {"2025031", 0, "2025031"},            // under 8 characters: shown as it stands
        {"", 0, ""},
        {"20250310TXX0000", 0, "Mar 10, 12:00 AM"},  // hour not a number: 0
        {"2025-03-10", 0, " 3-"},
        {"abcdefghijklmnop", 0, " gh"},
        // A character cut by the fixed offsets leaves no half of it.
        {"2025031\xC3\xA9", 0, "Mar 1"},
        {"20250310150000T123\xC3\xA9", 20250310150000, "Mar 10, 12:3 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Key and label are checked apart because they can disagree: month 13 still gives a key
        // but no month name, and a value of 13 digits gives a label but no key.
        EXPECT_EQ(ics_start_key(c.value), c.key);
        EXPECT_EQ(ics_start_label(c.value), c.label);
    }
}

TEST(IcsReading, KeyOfAWallTime) {
    lumox::CivilTime t;
    // Single-digit parts must fill two places: month 3 becomes 03 and second 7 becomes 07, or keys
    // of different times would not compare in order.
    t.year = 2025, t.month = 3, t.day = 10, t.hour = 15, t.minute = 0, t.second = 7;
    EXPECT_EQ(ics_key_of(t), 20250310150007);
}

// Joins lines with CR LF.
std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    // The last line gets its line end too, so each text ends as a complete line.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

TEST(IcsReading, EventsOfCalendarTexts) {
    struct Case {
        const char* name;
        std::string text;
        // Summaries in the order of the file, not by date: "Late" on 20 March stays ahead of
        // "Early" on 10 March.
        std::vector<std::string> kept;
    };
    // End times are exclusive. At noon, a meeting from 11:00 to 13:00 is kept while one that ends
    // at 12:00 is gone; the trip ending on 1 March had its last day on 28 February and is dropped.
    // Unfolding removes the line break and exactly one space or tab, so "with", a break and two
    // spaces keep one space before "the", while "design", a break and a tab run into "designteam".
    // The folded start joins to 20250310T090000.
    const std::vector<Case> cases = {
        {"crlf lines, file order kept",
         crlf({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Late", "DTSTART:20250320T090000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Early", "DTSTART:20250310T090000", "END:VEVENT", "END:VCALENDAR"}),
         {"Late", "Early"}},
        {"an indented line continues the one before it",
         "BEGIN:VCALENDAR\n  BEGIN:VEVENT\n\tSUMMARY:Indented\nDTSTART:20250310T090000  \nEND:VEVENT\nEND:VCALENDAR",
         {}},  // leading white space makes a continuation line: the event is never opened
        {"lf lines",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Plain\nDTSTART:20250310T090000   \nEND:VEVENT   \nEND:VCALENDAR\n",
         {"Plain"}},
        {"past dropped, now kept, one second before now dropped",
         crlf({"BEGIN:VEVENT", "SUMMARY:Past", "DTSTART:20240101T000000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Now", "DTSTART:20250301T120000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Second before", "DTSTART:20250301T115959", "END:VEVENT"}),
         {"Now"}},
        {"all-day events stay through their day",
         crlf({"BEGIN:VEVENT", "SUMMARY:Yesterday", "DTSTART;VALUE=DATE:20250228", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Today", "DTSTART;VALUE=DATE:20250301", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Tomorrow", "DTSTART;VALUE=DATE:20250302", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Trip", "DTSTART;VALUE=DATE:20250227", "DTEND;VALUE=DATE:20250303", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Trip over", "DTSTART;VALUE=DATE:20250226",
               "DTEND;VALUE=DATE:20250301", "END:VEVENT"}),
         {"Today", "Tomorrow", "Trip"}},
        {"an event under way stays until its end",
         crlf({"BEGIN:VEVENT", "SUMMARY:Meeting", "DTSTART:20250301T110000", "DTEND:20250301T130000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Breakfast", "DTSTART:20250301T080000", "DTEND:20250301T090000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Ends now", "DTSTART:20250301T110000", "DTEND;TZID=X:20250301T120000",
               "END:VEVENT"}),
         {"Meeting"}},
        {"no start at all is key 0: dropped",
         crlf({"BEGIN:VEVENT", "SUMMARY:Timeless", "END:VEVENT"}), {}},
        {"empty and missing summaries dropped, a summary with parameters kept",
         crlf({"BEGIN:VEVENT", "SUMMARY:", "DTSTART:20250310T090000", "END:VEVENT",
               "BEGIN:VEVENT", "DTSTART:20250310T090000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY;LANGUAGE=en:Tagged", "DTSTART:20250310T090000", "END:VEVENT"}),
         {"Tagged"}},
        {"missing END never kept",
         crlf({"BEGIN:VEVENT", "SUMMARY:Open", "DTSTART:20250310T090000", "END:VCALENDAR"}), {}},
        {"BEGIN inside a pending event discards it",
         crlf({"BEGIN:VEVENT", "SUMMARY:Discarded", "DTSTART:20250310T090000",
               "BEGIN:VEVENT", "DTSTART:20250311T090000", "END:VEVENT"}),
         {}},
        {"lines outside an event ignored",
         crlf({"SUMMARY:Stray", "DTSTART:20250310T090000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Inside", "DTSTART:20250310T090000", "END:VEVENT", "SUMMARY:After"}),
         {"Inside"}},
        {"later summary replaces the first",
         crlf({"BEGIN:VEVENT", "SUMMARY:First", "SUMMARY:Second", "DTSTART:20250310T090000", "END:VEVENT"}),
         {"Second"}},
        {"escaped comma and line break",
         crlf({"BEGIN:VEVENT", "SUMMARY:Lunch\\, team\\nRoom 4", "DTSTART:20250310T090000", "END:VEVENT"}),
         {"Lunch, team Room 4"}},
        // An escaped backslash is one backslash, so the "n" after it stays a
        // letter; "\\N" is a line break too; a lone backslash at the end is dropped.
        {"escapes next to backslashes and at the end",
         crlf({"BEGIN:VEVENT", "SUMMARY:a\\\\,b\\\\nc\\;d\\N\\,\\n\\", "DTSTART:20250310T090000", "END:VEVENT"}),
         {"a\\,b\\nc;d , "}},
        {"folded summary joined (space and tab continuations)",
         "BEGIN:VEVENT\r\nSUMMARY:Quarterly planning with\r\n  the design\r\n\tteam\r\nDTSTART:2025031\r\n 0T090000\r\nEND:VEVENT\r\n",
         {"Quarterly planning with the designteam"}},
        {"garbage lines and DTSTART without a value",
         crlf({"\x01\x02garbage", "BEGIN:VEVENT", "::::", "DTSTART:20250310T090000", "DTSTART-NO-COLON",
               "SUMMARY:Survivor", "X-WHATEVER;A=B:c", "\xff\xfe", "END:VEVENT", "END:VEVENT"}),
         {"Survivor"}},
        {"byte order mark before the first line",
         "\xEF\xBB\xBF" "BEGIN:VEVENT\nSUMMARY:Marked\nDTSTART:20250310T090000\nEND:VEVENT\n", {"Marked"}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only summaries are compared, so a case says which events survive and how their text
        // reads; keys and labels have their own test.
        EXPECT_EQ(summaries(parse_ics_events(c.text, kNowKey)), c.kept);
    }
}

// A summary from a hostile or broken file is cut when it is read: no view
// shows more than a line of it, and a file of megabytes must not be kept.
TEST(IcsReading, LongSummariesAreCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string summary;
        std::string kept;
    };
    // 8 MiB of commas, which become 16 MiB of text once each has its backslash.
    const std::string escapes(8 * 1024 * 1024, ',');  // made "\," below
    std::string escaped;
    // The inner append returns the string itself, so the backslash and then the character are
    // added in one expression.
    for (char c : escapes) (escaped += '\\') += c;
    // The cap counts bytes of the text after unescaping: the escaped commas still yield a full cap
    // of commas. In the second case the text is one byte over and the cap falls inside the
    // two-byte character, so the whole character goes and the result is one byte short of the cap.
    const std::vector<Case> cases = {
        {"megabytes of escaped commas", escaped, std::string(lumox::kMaxOutsideTextBytes, ',')},
        {"one byte over, at a two-byte character",
         std::string(lumox::kMaxOutsideTextBytes - 1, 'a') + "\xC3\xA9", std::string(lumox::kMaxOutsideTextBytes - 1, 'a')},
        {"exactly the cap", std::string(lumox::kMaxOutsideTextBytes, 'b'), std::string(lumox::kMaxOutsideTextBytes, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto events = parse_ics_events(crlf({"BEGIN:VEVENT", "SUMMARY:" + c.summary, "DTSTART:20250310T090000", "END:VEVENT"}), kNowKey);
        // Stops the test if the event was not kept, since the next line reads the first element.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].summary, c.kept);
    }
}

TEST(IcsReading, StartLineFormsGiveKeyAndLabel) {
    // Must be set before the text is parsed and stay in scope while it is, so that the expected
    // hours do not depend on the machine's own zone.
    const lumox::test::LocalZone zone("Europe/Berlin");
    const std::string text = crlf({
        "BEGIN:VEVENT", "SUMMARY:Paris", "DTSTART;TZID=Europe/Paris:20250310T150000", "END:VEVENT",
        "BEGIN:VEVENT", "SUMMARY:Utc", "DTSTART:20250310T000500Z", "END:VEVENT",
        "BEGIN:VEVENT", "SUMMARY:Day", "DTSTART;VALUE=DATE:20250310", "END:VEVENT",
        // a start that is no date-time: the event cannot be placed
        "BEGIN:VEVENT", "SUMMARY:Colon", "DTSTART:20250311T080000:extra", "END:VEVENT",
        // a later start line replaces the earlier one
        "BEGIN:VEVENT", "SUMMARY:Twice", "DTSTART:20250312T080000", "DTSTART:20250313T130000", "END:VEVENT",
    });
    // Whole events are compared: summary, label and key. "Colon" is missing because its start
    // cannot be read, and "Twice" carries its second start. Berlin is one hour ahead of UTC on 10
    // March, so 00:05 UTC becomes 1:05.
    const std::vector<CalendarEvent> expected = {
        {"Paris", "Mar 10, 3:00 PM", 20250310150000},  // Paris and Berlin share their offset
        {"Utc", "Mar 10, 1:05 AM", 20250310010500},    // UTC shown at its Berlin time
        {"Day", "Mar 10", 20250310000000},
        {"Twice", "Mar 13, 1:00 PM", 20250313130000},
    };
    EXPECT_EQ(parse_ics_events(text, kNowKey), expected);
}

TEST(IcsReading, WhatCountsAsACalendarFile) {
    EXPECT_TRUE(is_icalendar_text("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    // A byte order mark, lower case and, in the next check, blank lines and leading spaces do not
    // hide the calendar's opening line.
    EXPECT_TRUE(is_icalendar_text("\xEF\xBB\xBF" "begin:vcalendar\nVERSION:2.0\n"));
    EXPECT_TRUE(is_icalendar_text("\n\n  BEGIN:VCALENDAR"));
    EXPECT_FALSE(is_icalendar_text(""));
    // A web page, such as a sign-in form sent in place of the file, must not pass for a calendar.
    EXPECT_FALSE(is_icalendar_text("<!DOCTYPE html><html><body>Sign in</body></html>"));
    // Stricter than the parser: parse_ics_events reads bare events, as the texts above show, but a
    // file counts as a calendar only with its VCALENDAR line.
    EXPECT_FALSE(is_icalendar_text("BEGIN:VEVENT\nSUMMARY:x\nEND:VEVENT\n"));
}

TEST(IcsReading, SortIsStableAndKeepsTheEarliest250) {
    std::vector<CalendarEvent> events;
    // Starts run backwards from 300 to 1, so the input is in exactly the wrong order and the sort
    // has to reverse it.
    for (int i = 0; i < 300; ++i) events.push_back({"e" + std::to_string(i), "", 300 - i});  // e299 starts at 1
    events.push_back({"tie-a", "", 5});  // same start as e295, listed after it
    events.push_back({"tie-b", "", 5});
    // 302 events go in and 250 remain: the 52 with starts 249 to 300 are cut. Sorting has to come
    // before the cut, or the earliest events, which were added late, would be lost.
    sort_and_cap_events(events);
    ASSERT_EQ(events.size(), 250u);
    EXPECT_EQ(events[0].summary, "e299");
    // Starts 1 to 4 fill places 0 to 3, so the three events at 5 take places 4 to 6. They must
    // stay in the order they were added, which an unstable sort would not promise.
    EXPECT_EQ(events[4].summary, "e295");
    EXPECT_EQ(events[5].summary, "tie-a");
    EXPECT_EQ(events[6].summary, "tie-b");
    EXPECT_EQ(events.back().start, 248);  // starts 1..4, three at 5, then 6..248
}

}  // namespace
