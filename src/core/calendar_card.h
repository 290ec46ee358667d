#pragma once
// The island's calendar card: the day strip of 365 days around an anchor day,
// the selected day's texts and events, the date picker's month grid and year
// list, the card's five handlers and the calendar step of the main tick.
//
// Dates are day numbers (days since 1970-01-01, proleptic Gregorian). The
// dates the card can show are those of the years 1 to 9999; a date outside
// them "cannot be formed" and the anchor day takes its place.
//
// Everything here runs on the UI thread. The strip state is shared between
// the main tick and the handlers behind its own mutex.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/calendar_result.h"
#include "ui/fwd.h"
#include "ui/island_rows.h"

namespace lumox::core {

using DayNumber = std::int64_t;

inline constexpr std::uint32_t kStripAnchorIndex = 180;  // strip index of the anchor day
inline constexpr int kStripDayCount = 365;                // anchor - 180 .. anchor + 184
inline constexpr int kMonthGridCells = 42;
inline constexpr int kPickerYearCount = 16;
inline constexpr std::int64_t kDoublePressMs = 349;       // at most this far apart

// The day number of a date, when the date exists and lies in years 1..9999.
std::optional<DayNumber> day_of(int year, int month, int day);
// Whether a day number lies in the years the card can show.
bool day_in_range(DayNumber day);
// The local date of today.
DayNumber local_today();

struct CalendarStripState {
    std::vector<services::CalendarEvent> events;  // what the strip was last built from
    DayNumber anchor_day = 0;                     // the day at strip index 180
    std::uint32_t strip_offset = kStripAnchorIndex;  // strip index of the selected day
    DayNumber last_day = 0;                       // the local date seen by the last tick
};

// The one strip state, shared by the main tick and the card's handlers.
struct SharedCalendarStrip {
    std::mutex mutex;
    CalendarStripState state;
};

// No events, anchor and last day = today, offset 180.
std::shared_ptr<SharedCalendarStrip> make_calendar_strip(DayNumber today);

// anchor + (offset - 180) days; the anchor itself when that date cannot be
// formed.
DayNumber strip_selected_day(DayNumber anchor, std::uint32_t offset);

// The event rows (label, summary) of the events that start on the day, in
// list order. A timed event belongs to the local date of its start; an
// all-day event to its own civil date, in every time zone; a calendar-file
// event (its start is the wall-time key YYYYMMDDHHMMSS) to the date written
// in the file, and, when it goes on past that day, to each day up to its
// last one. Starts that cannot be converted are skipped.
std::vector<ui::CalendarDayEvent> events_on_day(const std::vector<services::CalendarEvent>& events, DayNumber day);

// One event row per event, in order (the card's upcoming events).
QVariantList event_rows(const std::vector<services::CalendarEvent>& events);

// Blank cells before the 1st of the month in a Sunday-first grid (0 when the
// month starts on a Sunday, 6 on a Saturday). The month must exist.
int leading_blanks(int year, int month);

// The 42 cells of a month, Sunday first: 42 blank cells when the month
// cannot be formed.
std::vector<ui::CalendarGridCell> build_month_grid(int year, int month, DayNumber selected, DayNumber today);

// The picker's sixteen years: 2020 to 2035, moved so that they always
// contain the current year.
QVariantList picker_years(int current_year);

// Writes the selected day's texts and events for offset and anchor; with
// rebuild, first the 365 strip days (today flagged).
void build_calendar_strip(ui::VedudoWindow& island, std::uint32_t offset,
                          const std::vector<services::CalendarEvent>& events, bool rebuild, DayNumber anchor,
                          DayNumber today);

// The status line of the card: the status text while connected, or when it
// carries one of the words that report a connection problem; else empty.
std::string calendar_status_line(const services::CalendarResult& calendar);

// The main tick's calendar step: connected flag, status line (left alone
// while a sign-in runs), and, only when the events or the day change, the
// upcoming events and the strip. Nothing reads the upcoming list on a tick
// where it did not change, so an idle tick builds no rows.
void calendar_step(ui::VedudoWindow& island, SharedCalendarStrip& strip, const services::CalendarResult& calendar,
                   DayNumber today);

// The card's handlers; each does nothing once the island is gone.
void on_calendar_strip_scrolled(ui::VedudoWindow* island, SharedCalendarStrip& strip, int offset, DayNumber today);
// A press on the card's date; the second of two presses at most 349 ms
// apart opens the picker on the anchor's month. now_ms is a steady clock.
void on_calendar_today(ui::VedudoWindow* island, SharedCalendarStrip& strip, std::int64_t now_ms, DayNumber today);
// The picker shows another month: its grid, marked at the strip's selected day.
void on_calendar_day_selected(ui::VedudoWindow* island, SharedCalendarStrip& strip, int month, int year,
                              DayNumber today);
// A day of the picker's month (the number its cell shows): the date becomes
// the anchor and the selected day and the picker closes; a date that does
// not exist changes nothing and the picker stays open.
void on_calendar_date_picked(ui::VedudoWindow* island, SharedCalendarStrip& strip, int day, int month, int year,
                             DayNumber today);
void on_calendar_picker_dismissed(ui::VedudoWindow* island);

// Installs the five handlers on the island's callbacks.
void install_calendar_card_handlers(ui::VedudoWindow& island, QPointer<ui::VedudoWindow> handle,
                                    std::shared_ptr<SharedCalendarStrip> strip);

}  // namespace lumox::core
