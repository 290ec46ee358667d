// The calendar card: the day strip around its anchor, the events of a day in
// the local time zone, the picker's month grid, the picked day of the shown
// month, the card's handlers and the tick that rebuilds the strip only
// when its events or the day change.
#include "core/calendar_card.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <optional>

#include "support/temp_dir.h"
#include "ui/vedudo_window.h"
#include "util/civil_time.h"

namespace lumox::core {
namespace {

// Dereferences the answer of day_of() unchecked, so it is meant for dates that exist.
DayNumber date(int y, int m, int d) { return *day_of(y, m, d); }

// Serves as both anchor and today in many tests. The strip places its anchor at index 180, so with
// this day index 0 is 9 July 2025 and index 364 is 8 July 2026.
const DayNumber kMon5Jan2026 = date(2026, 1, 5);

// An absent field reads as empty text. The index must exist, which is why tests assert the size of
// a list before they read its rows.
QString row_text(const QVariantList& rows, int i, const char* field) {
    return rows.at(i).toMap().value(QString::fromLatin1(field)).toString();
}
// An absent field reads as false.
bool row_flag(const QVariantList& rows, int i, const char* field) {
    return rows.at(i).toMap().value(QString::fromLatin1(field)).toBool();
}

// Runs the body with the process in a given time zone.
class InZone {
public:
    // env_ is initialized before the body runs, so tzset() already sees the new TZ.
    explicit InZone(const char* tz) : env_("TZ", tz) { tzset(); }
    ~InZone() { tzset(); }

private:
    test::ScopedEnv env_;
};

// The label is derived from the summary, so a test can tell which event filled a row's time field:
// "holiday" gives "label of holiday".
services::CalendarEvent event(std::string summary, std::int64_t start, bool all_day = false) {
    services::CalendarEvent e;
    e.summary = std::move(summary);
    e.label = "label of " + e.summary;
    e.start = start;
    e.all_day = all_day;
    return e;
}

// The selected day is the anchor plus the offset minus 180. Offset 0 is 180 days before 5 January
// 2026, Wednesday 9 July 2025; offset 364 is 184 days after it, Wednesday 8 July 2026.
TEST(CalendarStrip, OffsetsSelectDaysAroundTheAnchor) {
    struct Case {
        std::uint32_t offset;
        const char* label;
        const char* month;
        const char* year;
    };
    const Case cases[] = {
        {180, "Mon 5 Jan", "January", "2026"},
        {0, "Wed 9 Jul", "July", "2025"},
        {364, "Wed 8 Jul", "July", "2026"},
        {181, "Tue 6 Jan", "January", "2026"},
    };
    for (const Case& c : cases) {
        ui::VedudoWindow island;
        // With the rebuild flag false, the label, month and year are still written, but the list
        // of days is left as it was, here empty.
        build_calendar_strip(island, c.offset, {}, false, kMon5Jan2026, kMon5Jan2026);
        EXPECT_EQ(island.get_calendar_selected_date_text(), c.label) << c.offset;
        EXPECT_EQ(island.get_calendar_month_text(), c.month) << c.offset;
        EXPECT_EQ(island.get_calendar_year_text(), c.year) << c.offset;
        EXPECT_TRUE(island.get_calendar_strip_days().isEmpty()) << "no rebuild asked";
    }
}

TEST(CalendarStrip, RebuildWrites365DaysWithOneToday) {
    ui::VedudoWindow island;
    // The last two arguments are the anchor and today. They differ here, so the test can tell that
    // is_today follows today (index 181) and not the middle of the strip (index 180).
    build_calendar_strip(island, 180, {}, true, kMon5Jan2026, date(2026, 1, 6));
    const QVariantList days = island.get_calendar_strip_days();
    ASSERT_EQ(days.size(), 365);
    EXPECT_EQ(row_text(days, 0, "weekday"), "WED");
    EXPECT_EQ(row_text(days, 0, "day"), "09");
    EXPECT_EQ(row_text(days, 0, "month"), "July");
    EXPECT_EQ(row_text(days, 0, "year"), "2025");
    EXPECT_EQ(row_text(days, 180, "weekday"), "MON");
    EXPECT_EQ(row_text(days, 180, "day"), "05");
    EXPECT_EQ(row_text(days, 364, "day"), "08");
    EXPECT_EQ(row_text(days, 364, "year"), "2026");
    int todays = 0;
    // Counts over the whole strip, so a second row marked as today would fail the test even though
    // row 181 is right.
    for (int i = 0; i < days.size(); ++i) todays += row_flag(days, i, "is_today") ? 1 : 0;
    EXPECT_EQ(todays, 1);
    EXPECT_TRUE(row_flag(days, 181, "is_today")) << "today is the day after the anchor";
}

// With the anchor on 1 January of year 1, indexes 0 to 179 would lie before the first year, so
// they show the anchor instead. Days after the anchor still count on normally: index 181 is 2
// January.
TEST(CalendarStrip, DaysThatCannotBeFormedFallBackToTheAnchor) {
    ui::VedudoWindow island;
    const DayNumber first = date(1, 1, 1);
    build_calendar_strip(island, 0, {}, true, first, kMon5Jan2026);
    const QVariantList days = island.get_calendar_strip_days();
    ASSERT_EQ(days.size(), 365);
    EXPECT_EQ(row_text(days, 0, "year"), "1") << "before year 1: the anchor";
    EXPECT_EQ(row_text(days, 0, "day"), "01");
    EXPECT_EQ(row_text(days, 181, "day"), "02");
    EXPECT_EQ(island.get_calendar_selected_date_text(), "Mon 1 Jan");
    // The offset fits a uint32_t but is larger than a signed 32-bit integer can hold, so it also
    // checks that the sum is not formed in too narrow a type.
    EXPECT_EQ(strip_selected_day(kMon5Jan2026, 4000000000u), kMon5Jan2026) << "far outside the years: the anchor";
}

// New York is five hours behind UTC in January, so 5 January runs from 05:00 UTC on the 5th up to
// 05:00 UTC on the 6th. The events lie on both sides of these limits, and the last one sits
// exactly on the first of them.
TEST(CalendarStrip, EventsBelongToTheirLocalStartDay) {
    InZone zone("America/New_York");
    const std::vector<services::CalendarEvent> events = {
        // 03:00 UTC on the 6th is 22:00 on the 5th in New York.
        event("late call", unix_from_utc(2026, 1, 6, 3)),
        // A whole-day event on the 6th stays on the 6th although its
        // midnight UTC is the evening of the 5th here.
        event("holiday", unix_from_utc(2026, 1, 6), true),
        // A calendar-file start: the wall time as written.
        event("from file", 20260105090000),
        event("next morning", unix_from_utc(2026, 1, 6, 14)),
        event("out of range", std::numeric_limits<std::int64_t>::max()),
        event("first of day", unix_from_utc(2026, 1, 5, 5)),  // 00:00 local
    };
    // The result keeps the order of the input and is not sorted by time: the 22:00 call comes
    // before the 09:00 event from the file. The event at the largest 64-bit value lands on neither
    // day.
    const auto on_5th = events_on_day(events, kMon5Jan2026);
    ASSERT_EQ(on_5th.size(), 3u);
    EXPECT_EQ(on_5th[0].title, "late call");
    EXPECT_EQ(on_5th[0].time, "label of late call");
    EXPECT_EQ(on_5th[1].title, "from file");
    EXPECT_EQ(on_5th[2].title, "first of day");
    const auto on_6th = events_on_day(events, date(2026, 1, 6));
    ASSERT_EQ(on_6th.size(), 2u);
    EXPECT_EQ(on_6th[0].title, "holiday");
    EXPECT_EQ(on_6th[1].title, "next morning");

    ui::VedudoWindow island;
    // Offset 181 selects 6 January, so the rows on the card must match what events_on_day() gave
    // for that day, with the title and label carried over as "title" and "time".
    build_calendar_strip(island, 181, events, false, kMon5Jan2026, kMon5Jan2026);
    const QVariantList rows = island.get_calendar_day_events();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(row_text(rows, 0, "title"), "holiday");
    EXPECT_EQ(row_text(rows, 0, "time"), "label of holiday");
}

// The grid has six weeks of seven cells whatever the month, so its size does not change between
// months. August 2026 needs the sixth row: six blanks and 31 days take 37 cells, two more than
// five weeks hold.
TEST(CalendarGrid, MonthLayoutsSundayFirst) {
    struct Case {
        int year, month;
        int leading, length;
    };
    const Case cases[] = {
        {2026, 2, 0, 28},   // starts on a Sunday
        {2026, 8, 6, 31},   // starts on a Saturday
        {2026, 4, 3, 30},   // starts on a Wednesday
        {2024, 2, 4, 29},   // leap year, starts on a Thursday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leading_blanks(c.year, c.month), c.leading) << c.year << "-" << c.month;
        // The 2nd is passed as the selected day and the 1st as today. Two different days show
        // which argument sets which mark.
        const auto cells = build_month_grid(c.year, c.month, date(c.year, c.month, 2), date(c.year, c.month, 1));
        ASSERT_EQ(cells.size(), 42u);
        for (int i = 0; i < 42; ++i) {
            // Turns a cell index back into a day of the month. April 2026 has three blanks, so
            // cell 3 is day 1 and cell 32 is day 30; cell 2 gives 0 and cell 33 gives 31, both
            // outside the month.
            const int d = i - c.leading + 1;
            const bool in = d >= 1 && d <= c.length;
            EXPECT_EQ(cells[i].in_month, in) << c.month << " cell " << i;
            EXPECT_EQ(cells[i].text, in ? QString::number(d) : QString()) << c.month << " cell " << i;
            EXPECT_EQ(cells[i].is_selected, in && d == 2) << c.month << " cell " << i;
            EXPECT_EQ(cells[i].is_today, in && d == 1) << c.month << " cell " << i;
        }
    }
    // A month outside 1 to 12 still gives 42 cells, with nothing marked, so whoever lays the grid
    // out gets the same shape.
    for (const int month : {0, 13}) {
        const auto cells = build_month_grid(2026, month, kMon5Jan2026, kMon5Jan2026);
        ASSERT_EQ(cells.size(), 42u);
        for (const auto& cell : cells) EXPECT_FALSE(cell.in_month || cell.is_selected || cell.is_today);
    }
}

// The list holds 16 years and normally starts at 2020, which reaches 2035. From 2036 on it slides
// so that the current year is last (2036 - 15 = 2021), and before 2020 it starts at the current
// year.
TEST(CalendarGrid, PickerYearsAlwaysHoldTheCurrentYear) {
    struct Case {
        int current, first;
    };
    for (const Case c : {Case{2026, 2020}, Case{2035, 2020}, Case{2036, 2021}, Case{2040, 2025}, Case{2015, 2015}}) {
        const QVariantList years = picker_years(c.current);
        ASSERT_EQ(years.size(), 16) << c.current;
        EXPECT_EQ(years.first().toInt(), c.first) << c.current;
        EXPECT_EQ(years.last().toInt(), c.first + 15) << c.current;
    }
}

// While connected the status passes through unchanged. Without a connection it is shown when it
// tells of a problem; "Ready" and a missing source give an empty line.
TEST(CalendarStatus, ShownWhileConnectedOrWhenItReportsAProblem) {
    struct Case {
        bool connected;
        const char* status;
        const char* shown;
    };
    const Case cases[] = {
        {true, "Ready", "Ready"},
        {false, "ICS refresh failed: 404", "ICS refresh failed: 404"},
        {false, "Sign-in timed out", "Sign-in timed out"},
        {false, "OAuth error", "OAuth error"},
        {false, "Unable to reach Google", "Unable to reach Google"},
        {false, "Not connected", "Not connected"},
        {false, "Ready", ""},
        {false, "No calendar source configured", ""},
        {false, "FAILED", ""},  // the words are matched as written
    };
    for (const Case& c : cases) {
        services::CalendarResult result;
        result.connected = c.connected;
        result.status = c.status;
        EXPECT_EQ(calendar_status_line(result), c.shown) << c.status;
    }
}

// A card, its strip state and a calendar result for calling the tick by hand. zone is the first
// member, so UTC is in force before the others are built, and an event's UTC day is also its local
// day in these tests.
class CalendarCardTick : public ::testing::Test {
protected:
    // What the strip shows before a tick: marks that a rebuild overwrites.
    void mark_island() {
        island.set_calendar_strip_days({QStringLiteral("old days")});
        island.set_calendar_selected_date_text(QStringLiteral("old label"));
    }
    // mark_island() leaves a list of one entry, so a size of 365 can come from a rebuild alone.
    bool days_rebuilt() const { return island.get_calendar_strip_days().size() == 365; }
    bool texts_rewritten() const { return island.get_calendar_selected_date_text() != "old label"; }

    InZone zone{"UTC"};
    ui::VedudoWindow island;
    // A new strip has the anchor selected, at offset 180.
    std::shared_ptr<SharedCalendarStrip> strip = make_calendar_strip(kMon5Jan2026);
    services::CalendarResult calendar;
};

// The first tick brings an event the strip has not seen, the second repeats the same input, and
// the later ones change one thing at a time. The day stays the same throughout, so the 365 days
// must never be rewritten.
TEST_F(CalendarCardTick, RebuildsOnlyWhenEventsOrTheDayChange) {
    calendar.events = {event("standup", unix_from_utc(2026, 1, 5, 9))};
    mark_island();
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_TRUE(texts_rewritten()) << "new events: the selected day's events";
    EXPECT_FALSE(days_rebuilt()) << "same day: the 365 days stay";
    EXPECT_EQ(island.get_calendar_day_events().size(), 1);

    EXPECT_EQ(island.get_calendar_events().size(), 1);
    EXPECT_EQ(row_text(island.get_calendar_events(), 0, "title"), "standup");

    mark_island();
    // A marker in place of the upcoming rows: it survives when the tick does not write the list.
    island.set_calendar_events({QStringLiteral("old list")});
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_FALSE(texts_rewritten()) << "nothing changed: nothing rebuilt";
    EXPECT_FALSE(days_rebuilt());
    EXPECT_EQ(island.get_calendar_events(), QVariantList{QStringLiteral("old list")})
        << "an unchanged tick builds no upcoming rows";

    struct Change {
        const char* what;
        void (*apply)(services::CalendarEvent&);
    };
    const Change changes[] = {
        {"summary", [](services::CalendarEvent& e) { e.summary = "retro"; }},
        {"label", [](services::CalendarEvent& e) { e.label = "moved"; }},
        {"start", [](services::CalendarEvent& e) { e.start += 60; }},
    };
    // The changes add up on the same event, so each tick differs from the one before in a single
    // field. The new start, 09:01, is still on the selected day.
    for (const Change& c : changes) {
        c.apply(calendar.events[0]);
        mark_island();
        // Emptied before the tick, so a size of 1 afterwards shows that the upcoming rows were
        // written again.
        island.set_calendar_events({});
        calendar_step(island, *strip, calendar, kMon5Jan2026);
        EXPECT_TRUE(texts_rewritten()) << c.what;
        EXPECT_FALSE(days_rebuilt()) << c.what;
        EXPECT_EQ(island.get_calendar_events().size(), 1) << c.what;
    }
    calendar.events.push_back(event("lunch", unix_from_utc(2026, 1, 5, 12)));
    mark_island();
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_TRUE(texts_rewritten()) << "one more event";
    EXPECT_EQ(island.get_calendar_day_events().size(), 2);
}

// The selection is stored as a distance from the anchor, so it moves along with it. Offset 182 is
// two days after the anchor: 7 January at first, 8 January once the anchor is the 6th, and 9
// January once it is the 7th.
TEST_F(CalendarCardTick, MidnightMovesTheAnchorAndKeepsTheOffset) {
    on_calendar_strip_scrolled(&island, *strip, 182, kMon5Jan2026);
    mark_island();
    const DayNumber tuesday = kMon5Jan2026 + 1;
    calendar_step(island, *strip, calendar, tuesday);
    EXPECT_TRUE(days_rebuilt());
    EXPECT_EQ(strip->state.anchor_day, tuesday);
    EXPECT_EQ(strip->state.last_day, tuesday);
    EXPECT_EQ(strip->state.strip_offset, 182u) << "the offset stays";
    EXPECT_EQ(island.get_calendar_selected_date_text(), "Thu 8 Jan");
    // After the tick the anchor is today, so today is back at index 180.
    EXPECT_TRUE(row_flag(island.get_calendar_strip_days(), 180, "is_today"));

    // The day and the events change in the same tick: one full rebuild.
    calendar.events = {event("review", unix_from_utc(2026, 1, 8, 10))};
    mark_island();
    calendar_step(island, *strip, calendar, tuesday + 1);
    EXPECT_TRUE(days_rebuilt());
    EXPECT_EQ(strip->state.anchor_day, tuesday + 1);
    EXPECT_EQ(island.get_calendar_selected_date_text(), "Fri 9 Jan");
    EXPECT_TRUE(island.get_calendar_day_events().isEmpty()) << "the review is on the 8th";
}

// The connected flag follows the result on each of these ticks, but the status text is left alone
// while the connecting flag is set. Once that flag is cleared, the next tick writes the status
// again, here an empty line for "Ready" without a connection.
TEST_F(CalendarCardTick, ConnectedFlagStatusAndTheSignInFlag) {
    calendar.connected = false;
    calendar.status = "ICS refresh failed: timeout";
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_FALSE(island.get_calendar_connected());
    EXPECT_EQ(island.get_calendar_status(), "ICS refresh failed: timeout");

    island.set_calendar_connecting(true);
    island.set_calendar_status(QStringLiteral("Signing in..."));
    calendar.connected = true;
    calendar.status = "Ready";
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_TRUE(island.get_calendar_connected());
    EXPECT_EQ(island.get_calendar_status(), "Signing in...") << "a running sign-in owns the status line";

    island.set_calendar_connecting(false);
    calendar.connected = false;
    calendar.status = "Ready";
    calendar_step(island, *strip, calendar, kMon5Jan2026);
    EXPECT_EQ(island.get_calendar_status(), "");
}

// The same fixture under a second name, because TEST_F takes the suite's name from the fixture
// class.
class CalendarCardHandlers : public CalendarCardTick {};

TEST_F(CalendarCardHandlers, ScrollingSelectsADayWithoutRebuilding) {
    // The scroll handler is given no events, so it has to take them from the shared state. They
    // are placed there directly, without a tick.
    strip->state.events = {event("trip", unix_from_utc(2025, 7, 9, 8))};
    mark_island();
    on_calendar_strip_scrolled(&island, *strip, 0, kMon5Jan2026);
    EXPECT_EQ(strip->state.strip_offset, 0u);
    EXPECT_EQ(island.get_calendar_strip_offset(), 0);
    EXPECT_EQ(island.get_calendar_selected_date_text(), "Wed 9 Jul");
    EXPECT_EQ(island.get_calendar_year_text(), "2025");
    EXPECT_EQ(island.get_calendar_day_events().size(), 1);
    EXPECT_FALSE(days_rebuilt());
}

// Each press is measured against the one just before it, not against the first. The presses at 0
// and 400 ms are too far apart; the one at 700 ms is 300 ms after the second and opens the picker.
TEST_F(CalendarCardHandlers, ADoublePressOpensThePickerOnTheAnchorMonth) {
    strip->state.anchor_day = date(2026, 8, 3);
    island.set_calendar_picker_view(QStringLiteral("years"));
    // Larger than 32 bits can hold, so the press times must be kept as 64-bit milliseconds.
    const std::int64_t t = 5'000'000'000;
    on_calendar_today(&island, *strip, t, kMon5Jan2026);
    on_calendar_today(&island, *strip, t + 400, kMon5Jan2026);
    EXPECT_FALSE(island.get_calendar_picker_open()) << "400 ms apart: two single presses";
    EXPECT_TRUE(island.get_calendar_month_grid().isEmpty());

    on_calendar_today(&island, *strip, t + 700, kMon5Jan2026);
    EXPECT_TRUE(island.get_calendar_picker_open()) << "300 ms after the previous press";
    EXPECT_EQ(island.get_calendar_picker_view(), "days");
    EXPECT_EQ(island.get_calendar_picker_month(), 8);
    EXPECT_EQ(island.get_calendar_picker_year(), 2026);
    const QVariantList grid = island.get_calendar_month_grid();
    ASSERT_EQ(grid.size(), 42);
    // August 2026 starts after six blanks, so the 3rd is at cell 6 + 3 - 1 = 8.
    EXPECT_EQ(row_text(grid, 8, "text"), "3");
    EXPECT_TRUE(row_flag(grid, 8, "is_selected")) << "the anchor is marked";
    const QVariantList years = island.get_calendar_picker_years();
    ASSERT_EQ(years.size(), 16);
    EXPECT_EQ(years.first().toInt(), 2020);

    island.set_calendar_picker_open(false);
    // 1049 - 700 = 349: the press that opened the picker still counts as the previous press for
    // the next one.
    on_calendar_today(&island, *strip, t + 1049, kMon5Jan2026);
    EXPECT_TRUE(island.get_calendar_picker_open()) << "349 ms still counts";
}

TEST_F(CalendarCardHandlers, AnotherMonthMarksTheStripsSelectedDay) {
    strip->state.anchor_day = date(2026, 8, 3);
    strip->state.strip_offset = 185;  // Aug 8
    // Takes a month and a year and fills the grid for them; the marked day comes from the strip's
    // anchor and offset. 3 August plus 185 - 180 = 5 days is the 8th, at cell 6 + 8 - 1 = 13.
    on_calendar_day_selected(&island, *strip, 8, 2026, kMon5Jan2026);
    QVariantList grid = island.get_calendar_month_grid();
    ASSERT_EQ(grid.size(), 42);
    EXPECT_EQ(row_text(grid, 13, "text"), "8");
    EXPECT_TRUE(row_flag(grid, 13, "is_selected"));
    on_calendar_day_selected(&island, *strip, 9, 2026, kMon5Jan2026);
    grid = island.get_calendar_month_grid();
    // September has an 8th as well, so this fails if the mark compares day numbers instead of
    // whole dates.
    for (int i = 0; i < 42; ++i) EXPECT_FALSE(row_flag(grid, i, "is_selected")) << "August's day is not in September";
}

// The picked day becomes the middle of a new strip, so the offset returns from 200 to 180 and the
// days are rebuilt around it. last_day stays on 5 January: a pick moves the anchor without being
// recorded as a change of day.
TEST_F(CalendarCardHandlers, PickingADateMakesItTheAnchor) {
    strip->state.strip_offset = 200;
    island.set_calendar_picker_open(true);
    mark_island();
    on_calendar_date_picked(&island, *strip, 8, 4, 2026, kMon5Jan2026);
    EXPECT_EQ(strip->state.anchor_day, date(2026, 4, 8));
    EXPECT_EQ(strip->state.strip_offset, 180u);
    EXPECT_EQ(island.get_calendar_strip_offset(), 180);
    EXPECT_TRUE(days_rebuilt());
    EXPECT_EQ(row_text(island.get_calendar_strip_days(), 180, "month"), "April");
    EXPECT_EQ(island.get_calendar_selected_date_text(), "Wed 8 Apr");
    EXPECT_FALSE(island.get_calendar_picker_open());
    EXPECT_EQ(strip->state.last_day, kMon5Jan2026) << "the tick's day is not touched";
}

// Covers the first and last day of a month, the leap day of 2028, the end of a year and a day in
// the next one. The picker is opened again in each round, so each pick has to close it itself.
TEST_F(CalendarCardHandlers, PickedDaysAreDaysOfTheShownMonth) {
    struct Case {
        int day, month, year;
        DayNumber expected;
    };
    const Case cases[] = {
        {1, 2, 2026, date(2026, 2, 1)},  {28, 2, 2026, date(2026, 2, 28)}, {29, 2, 2028, date(2028, 2, 29)},
        {31, 8, 2026, date(2026, 8, 31)}, {31, 12, 2026, date(2026, 12, 31)}, {15, 1, 2027, date(2027, 1, 15)},
    };
    for (const Case& c : cases) {
        island.set_calendar_picker_open(true);
        on_calendar_date_picked(&island, *strip, c.day, c.month, c.year, kMon5Jan2026);
        EXPECT_EQ(strip->state.anchor_day, c.expected) << c.day << " " << c.month << "/" << c.year;
        EXPECT_FALSE(island.get_calendar_picker_open());
    }
}

// Each case fails in one part: a day of 0 or -1, a 31st of April, a 29th of February in a year
// that is not a leap year, a month of 0 or 13, or year 0. The picker stays open, so the user can
// choose again.
TEST_F(CalendarCardHandlers, DaysOutsideTheMonthAndImpossibleMonthsChangeNothing) {
    struct Case {
        int day, month, year;
    };
    for (const Case c : {Case{0, 4, 2026}, Case{31, 4, 2026}, Case{29, 2, 2026}, Case{-1, 4, 2026},
                         Case{10, 13, 2026}, Case{10, 0, 2026}, Case{10, 4, 0}}) {
        island.set_calendar_picker_open(true);
        mark_island();
        on_calendar_date_picked(&island, *strip, c.day, c.month, c.year, kMon5Jan2026);
        EXPECT_TRUE(island.get_calendar_picker_open()) << c.day << " " << c.month << "/" << c.year;
        EXPECT_FALSE(texts_rewritten());
        EXPECT_EQ(strip->state.anchor_day, kMon5Jan2026);
    }
}

// A null island stands for a card that is already gone. The handlers must return before they touch
// the strip, so the offset is not 3 and the anchor is not 8 April afterwards.
TEST_F(CalendarCardHandlers, DismissClosesAndAGoneIslandIsLeftAlone) {
    island.set_calendar_picker_open(true);
    on_calendar_picker_dismissed(&island);
    EXPECT_FALSE(island.get_calendar_picker_open());

    on_calendar_strip_scrolled(nullptr, *strip, 3, kMon5Jan2026);
    on_calendar_date_picked(nullptr, *strip, 8, 4, 2026, kMon5Jan2026);
    on_calendar_today(nullptr, *strip, 9'000'000'000, kMon5Jan2026);
    // One millisecond after the previous press, which would count as a double press if there were
    // an island to open the picker on.
    on_calendar_today(nullptr, *strip, 9'000'000'001, kMon5Jan2026);
    on_calendar_day_selected(nullptr, *strip, 4, 2026, kMon5Jan2026);
    on_calendar_picker_dismissed(nullptr);
    EXPECT_EQ(strip->state.strip_offset, 180u);
    EXPECT_EQ(strip->state.anchor_day, kMon5Jan2026);
}

// Goes through the island's own callbacks instead of calling the handlers directly. The strip is
// passed as a shared_ptr, and the test reads the new offset through its own copy, which shows that
// both use one state. The callback passes an offset but no date, so no date text is checked.
TEST_F(CalendarCardHandlers, InstalledHandlersShareTheStripState) {
    install_calendar_card_handlers(island, &island, strip);
    island.invoke_calendar_strip_scrolled(150);
    EXPECT_EQ(strip->state.strip_offset, 150u);
    island.set_calendar_picker_open(true);
    island.invoke_calendar_picker_dismissed();
    EXPECT_FALSE(island.get_calendar_picker_open());
}

}  // namespace
}  // namespace lumox::core
