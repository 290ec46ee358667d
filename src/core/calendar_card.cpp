/*
 * Turns calendar events and a chosen day into the texts, strip cells and month grid that the
 * island window displays. The selected day is not stored as a date: it follows from an anchor day
 * and a strip index, so moving either one moves the selection. calendar_step feeds new events and
 * day changes in from the tick, while the handlers change the index or the anchor; both sides lock
 * the shared strip state and then redraw through build_calendar_strip.
 * install_calendar_card_handlers connects the window's callbacks to the handlers, which take
 * today's date as a parameter and so never read the clock themselves.
 */
#include "core/calendar_card.h"

#include <array>
#include <chrono>
#include <atomic>
#include <limits>
#include <string_view>

#include "ui/vedudo_window.h"
#include "util/civil_time.h"
#include "util/log.h"
#include "util/text.h"
#include "util/time_format.h"
#include "util/qt_text.h"

namespace lumox::core {

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kPickerFirstYear = 2020;

const DayNumber kFirstDay = days_from_civil(kFirstYear, 1, 1);
const DayNumber kLastDay = days_from_civil(kLastYear, 12, 31);

// Calendar-file starts are the digits YYYYMMDDHHMMSS; a Unix time that large
// would lie hundreds of thousands of years ahead, so the two never meet.
constexpr std::int64_t kFirstIcsKey = 10000101000000;  // 1000-01-01 00:00:00
constexpr std::int64_t kLastIcsKey = 99991231235959;

// Time of the previous press on the card's date, in steady-clock ms; none
// before the first press.
constexpr std::int64_t kNoPress = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> last_date_press{kNoPress};

// Only the date fields, the weekday and the day of the year are filled in, so the result suits
// date patterns and not times of day.
CivilTime civil_of_day(DayNumber day) {
    CivilTime t;
    civil_from_days(day, t.year, t.month, t.day);
    // In C++ the remainder of a negative day is negative, hence the + 7 before the shift by 4. Day
    // -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday with Sunday as 0.
    t.weekday = static_cast<int>(((day % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    t.yearday = static_cast<int>(day - days_from_civil(t.year, 1, 1));
    return t;
}

using util::q;

// The date a start time falls on, when it can be converted.
std::optional<DayNumber> start_day(const services::CalendarEvent& event) {
    const std::int64_t start = event.start;
    if (start >= kFirstIcsKey && start <= kLastIcsKey) {
        // The digits are cut out by division: 20240315093000 gives year 2024, then 202403 % 100 =
        // 3 for the month and 20240315 % 100 = 15 for the day. day_of then refuses keys whose
        // digits name no real date.
        const int year = static_cast<int>(start / 10000000000);
        const int month = static_cast<int>(start / 100000000 % 100);
        const int day = static_cast<int>(start / 1000000 % 100);
        return day_of(year, month, day);
    }
    // Outside the years the card shows: cannot be converted.
    if (start < kFirstDay * 86400 - 86400 || start > kLastDay * 86400 + 2 * 86400) return std::nullopt;
    // An all-day start is read in UTC. Read as local time, midnight UTC would land on the evening
    // before in zones west of Greenwich.
    const CivilTime t = event.all_day ? civil_from_unix(start) : local_civil_time(start);
    return day_of(t.year, t.month, t.day);
}

// Compares position by position, so the same events in another order count as a change and cause a
// redraw.
bool events_differ(const std::vector<services::CalendarEvent>& a, const std::vector<services::CalendarEvent>& b) {
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].start != b[i].start || a[i].summary != b[i].summary || a[i].label != b[i].label ||
            a[i].all_day != b[i].all_day)
            return true;
    }
    return false;
}

}  // namespace

std::optional<DayNumber> day_of(int year, int month, int day) {
    // The month is checked first, so days_in_month is asked only about months 1 to 12.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
    return days_from_civil(year, month, day);
}

bool day_in_range(DayNumber day) { return day >= kFirstDay && day <= kLastDay; }

DayNumber local_today() {
    const CivilTime now = local_civil_time(unix_now());
    return days_from_civil(now.year, now.month, now.day);
}

std::shared_ptr<SharedCalendarStrip> make_calendar_strip(DayNumber today) {
    auto strip = std::make_shared<SharedCalendarStrip>();
    strip->state.anchor_day = today;
    strip->state.last_day = today;
    strip->state.strip_offset = kStripAnchorIndex;
    return strip;
}

DayNumber strip_selected_day(DayNumber anchor, std::uint32_t offset) {
    // The offset is widened to a signed type before the subtraction. Index 0 then gives anchor -
    // 180, where 32-bit unsigned arithmetic would wrap to a huge positive distance.
    const DayNumber day = anchor + (static_cast<std::int64_t>(offset) - kStripAnchorIndex);
    return day_in_range(day) ? day : anchor;
}

std::vector<ui::CalendarDayEvent> events_on_day(const std::vector<services::CalendarEvent>& events, DayNumber day) {
    std::vector<ui::CalendarDayEvent> rows;
    for (const auto& event : events) {
        const auto first = start_day(event);
        if (!first) continue;
        // An event is listed on each day it covers.
        DayNumber last = *first;
        // The end is converted by start_day as well, through a copy of the event whose start is
        // replaced, so both ends follow the same rules. An event from 20240330000000 with last_day
        // 20240402000000 is listed on 30 and 31 March and on 1 and 2 April. When the end cannot be
        // converted, the event stays on its first day alone.
        if (event.last_day > event.start) {
            services::CalendarEvent end = event;
            end.start = event.last_day;
            last = std::max(last, start_day(end).value_or(last));
        }
        if (*first <= day && day <= last) rows.push_back({q(event.summary), q(event.label)});
    }
    return rows;
}

// Unlike events_on_day, this applies no date filter, so events whose start cannot be converted get
// a row too.
QVariantList event_rows(const std::vector<services::CalendarEvent>& events) {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(events.size()));
    for (const auto& event : events) rows.append(ui::to_row(ui::CalendarDayEvent{q(event.summary), q(event.label)}));
    return rows;
}

int leading_blanks(int year, int month) { return weekday_of(year, month, 1); }

std::vector<ui::CalendarGridCell> build_month_grid(int year, int month, DayNumber selected, DayNumber today) {
    std::vector<ui::CalendarGridCell> cells(kMonthGridCells);
    const auto first = day_of(year, month, 1);
    // Must come before leading_blanks, which needs a month that exists.
    if (!first) return cells;
    const int leading = leading_blanks(year, month);
    const int length = days_in_month(year, month);
    for (int cell = 0; cell < kMonthGridCells; ++cell) {
        // March 2024 starts on a Friday, so leading is 5: cell 5 becomes day 1, cell 35 becomes
        // day 31, and cells 0 to 4 and 36 to 41 stay blank. The longest case, 6 blanks and 31
        // days, takes 37 cells and fits in the 42.
        const int d = cell - leading + 1;
        if (d < 1 || d > length) continue;
        const DayNumber date = *first + (d - 1);
        cells[cell] = {QString::number(d), true, date == selected, date == today};
    }
    return cells;
}

QVariantList picker_years(int current_year) {
    int first = kPickerFirstYear;
    // Past 2035 the window slides so that the current year is its last entry: 2036 gives 2021 to
    // 2036. A year before 2020 instead becomes the first entry, so 2018 gives 2018 to 2033.
    if (current_year > first + kPickerYearCount - 1) first = current_year - (kPickerYearCount - 1);
    if (current_year < first) first = current_year;
    QVariantList years;
    for (int i = 0; i < kPickerYearCount; ++i) years.append(first + i);
    return years;
}

// Does no locking itself. The callers pass events that live in the shared strip state, so they
// must hold its mutex until this returns.
void build_calendar_strip(ui::VedudoWindow& island, std::uint32_t offset,
                          const std::vector<services::CalendarEvent>& events, bool rebuild, DayNumber anchor,
                          DayNumber today) {
    if (rebuild) {
        QVariantList days;
        days.reserve(kStripDayCount);
        for (int i = 0; i < kStripDayCount; ++i) {
            // The index constant is unsigned; without the cast, i - 180 would wrap for the cells
            // before the anchor.
            DayNumber day = anchor + (i - static_cast<int>(kStripAnchorIndex));
            // A cell without a valid date repeats the anchor instead of being dropped, so the list
            // keeps its 365 entries and strip indexes still match. strip_selected_day falls back
            // in the same way, which keeps cell and texts in agreement.
            if (!day_in_range(day)) day = anchor;
            const CivilTime t = civil_of_day(day);
            days.append(ui::to_row(ui::CalendarStripDay{q(ascii_upper(format_time("%a", t))), q(format_time("%d", t)),
                                                        q(format_time("%B", t)), q(format_time("%Y", t)),
                                                        day == today}));
        }
        island.set_calendar_strip_days(days);
    }
    const CivilTime selected = civil_of_day(strip_selected_day(anchor, offset));
    island.set_calendar_month_text(q(format_time("%B", selected)));
    island.set_calendar_year_text(q(format_time("%Y", selected)));
    island.set_calendar_selected_date_text(q(format_time("%a %-d %b", selected)));
    island.set_calendar_day_events(ui::to_model(events_on_day(events, strip_selected_day(anchor, offset))));
}

// The search is case-sensitive and matches parts of words: "connected" also finds "Disconnected",
// so the message shown after a disconnect passes through even though the flag is off.
std::string calendar_status_line(const services::CalendarResult& calendar) {
    static constexpr std::array<std::string_view, 5> kProblemWords = {"failed", "timed out", "OAuth", "Unable",
                                                                     "connected"};
    if (calendar.connected) return calendar.status;
    for (const std::string_view word : kProblemWords)
        if (calendar.status.find(word) != std::string::npos) return calendar.status;
    return {};
}

void calendar_step(ui::VedudoWindow& island, SharedCalendarStrip& strip, const services::CalendarResult& calendar,
                   DayNumber today) {
    island.set_calendar_connected(calendar.connected);
    // While a sign-in runs, the connect handler has blanked the status, and a tick must not put
    // the old text back.
    if (!island.get_calendar_connecting()) island.set_calendar_status(q(calendar_status_line(calendar)));

    std::lock_guard lock(strip.mutex);
    CalendarStripState& s = strip.state;
    const bool events_changed = events_differ(calendar.events, s.events);
    const bool day_changed = today != s.last_day;
    // A new day makes today the anchor, replacing a picked one, but keeps the strip index. A
    // selection at index 183 therefore stays three days after the anchor.
    if (day_changed) {
        s.last_day = today;
        s.anchor_day = today;
    }
    if (events_changed) {
        s.events = calendar.events;
        island.set_calendar_events(event_rows(s.events));
        // The day cells carry no event data, so new events alone need only the texts and the event
        // list; the cells are rebuilt when the day has changed too.
        build_calendar_strip(island, s.strip_offset, s.events, day_changed, s.anchor_day, today);
    } else if (day_changed) {
        build_calendar_strip(island, s.strip_offset, s.events, true, s.anchor_day, today);
    }
}

void on_calendar_strip_scrolled(ui::VedudoWindow* island, SharedCalendarStrip& strip, int offset, DayNumber today) {
    if (!island) return;
    std::lock_guard lock(strip.mutex);
    // The strip has 365 cells; an index outside them keeps its meaning as a
    // distance from the anchor and falls back to the anchor when no date fits.
    strip.state.strip_offset = static_cast<std::uint32_t>(offset);
    island->set_calendar_strip_offset(offset);
    // Scrolling moves the selection within the same 365 days, so the cells are not rebuilt.
    build_calendar_strip(*island, strip.state.strip_offset, strip.state.events, false, strip.state.anchor_day, today);
}

void on_calendar_today(ui::VedudoWindow* island, SharedCalendarStrip& strip, std::int64_t now_ms, DayNumber today) {
    if (!island) return;
    // Each press replaces the stored time, even one that opens the picker, so a press is compared
    // with the one directly before it. Presses at 1000 and 1300 open the picker; another at 1700
    // is 400 ms later and does not.
    const std::int64_t previous = last_date_press.exchange(now_ms);
    // kNoPress has to be tested first, since subtracting the smallest 64-bit value could overflow.
    // A gap of exactly 349 ms still counts as a double press.
    if (previous == kNoPress || now_ms - previous < 0 || now_ms - previous > kDoublePressMs) return;

    // The lock covers only the copy of the anchor; the window is updated after it is released.
    DayNumber anchor;
    {
        std::lock_guard lock(strip.mutex);
        anchor = strip.state.anchor_day;
    }
    const CivilTime a = civil_of_day(anchor);
    island->set_calendar_picker_open(true);
    island->set_calendar_picker_view(QStringLiteral("days"));
    island->set_calendar_picker_month(a.month);
    island->set_calendar_picker_year(a.year);
    island->set_calendar_month_grid(ui::to_model(build_month_grid(a.year, a.month, anchor, today)));
    // The year list is built around today and not around the anchor, so an anchor picked far away
    // may have its year outside the list.
    island->set_calendar_picker_years(picker_years(civil_of_day(today).year));
}

void on_calendar_day_selected(ui::VedudoWindow* island, SharedCalendarStrip& strip, int month, int year,
                              DayNumber today) {
    if (!island) return;
    DayNumber selected;
    {
        std::lock_guard lock(strip.mutex);
        selected = strip_selected_day(strip.state.anchor_day, strip.state.strip_offset);
    }
    island->set_calendar_month_grid(ui::to_model(build_month_grid(year, month, selected, today)));
}

void on_calendar_date_picked(ui::VedudoWindow* island, SharedCalendarStrip& strip, int day, int month, int year,
                             DayNumber today) {
    if (!island) return;
    // Testing the 1st separates a month or year that cannot exist, which is logged, from a day
    // missing in a real month, such as 30 February, which is ignored quietly further down.
    if (!day_of(year, month, 1)) {
        // The picker offers only real months; anything else is refused
        // rather than trusted.
        log_error("[CALENDAR] Ignored a picked date outside the calendar: month " + std::to_string(month) +
                  ", year " + std::to_string(year));
        return;
    }
    const auto picked = day_of(year, month, day);
    if (!picked) return;  // no such day in that month: the picker stays open
    std::lock_guard lock(strip.mutex);
    // The state changes only after both checks have passed. The index goes back to 180 together
    // with the anchor, since otherwise the selected day would be off by the old scroll distance.
    strip.state.anchor_day = *picked;
    strip.state.strip_offset = kStripAnchorIndex;
    island->set_calendar_strip_offset(static_cast<int>(kStripAnchorIndex));
    build_calendar_strip(*island, kStripAnchorIndex, strip.state.events, true, *picked, today);
    island->set_calendar_picker_open(false);
}

void on_calendar_picker_dismissed(ui::VedudoWindow* island) {
    if (island) island->set_calendar_picker_open(false);
}

// The callbacks hold the window through a QPointer, which turns null when the window is destroyed,
// and share ownership of the strip state, so the state lives as long as they do. local_today() is
// called inside each callback that needs it, so the date stays right after midnight.
void install_calendar_card_handlers(ui::VedudoWindow& island, QPointer<ui::VedudoWindow> handle,
                                    std::shared_ptr<SharedCalendarStrip> strip) {
    island.on_calendar_strip_scrolled([handle, strip](int offset) {
        on_calendar_strip_scrolled(handle.data(), *strip, offset, local_today());
    });
    island.on_calendar_date_clicked([handle, strip] {
        // A steady clock keeps the gap between presses unaffected by changes to the system time.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        on_calendar_today(handle.data(), *strip, std::chrono::duration_cast<std::chrono::milliseconds>(now).count(),
                          local_today());
    });
    island.on_calendar_month_selected([handle, strip](int month, int year) {
        on_calendar_day_selected(handle.data(), *strip, month, year, local_today());
    });
    island.on_calendar_date_picked([handle, strip](int day, int month, int year) {
        on_calendar_date_picked(handle.data(), *strip, day, month, year, local_today());
    });
    island.on_calendar_picker_dismissed([handle] { on_calendar_picker_dismissed(handle.data()); });
}

}  // namespace lumox::core
