#pragma once
// Reading a calendar file's text (no I/O): its events, their start keys
// and labels, and what bounds the reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/calendar_result.h"
#include "util/civil_time.h"

namespace lumox::services {

// The start key of a wall time: the digits YYYYMMDDHHMMSS as one integer.
std::int64_t ics_key_of(const CivilTime& time);
// The start key of the current local time.
std::int64_t current_ics_key();

// From a DTSTART value of the form YYYYMMDD[THHMMSS[Z]]: the start key of the
// digits as written (0 when it has no usable date) and the label
// ("Mar 10, 3:00 PM", "Mar 10"). The reader builds both from the local wall
// time of each occurrence.
std::int64_t ics_start_key(std::string_view value);
std::string ics_start_label(std::string_view value);

// The events of an iCalendar text that have not ended at now_key (a local
// wall-time key), read with libical: folded lines, parameters, escapes and
// TZIDs as the format has them (see services/ics_zone.h for the zones). Each
// occurrence is one event with the start key and label of its local wall
// time; a date (VALUE=DATE) stays on its own date. Kept: occurrences that
// start at or after now or are under way (DTEND or DURATION after now; a date
// lasts its day), of events with a non-empty SUMMARY and a readable DTSTART.
// Recurrences (RRULE, RDATE, EXDATE, RECURRENCE-ID replacements) are expanded
// up to ics_window_end_key (below) within the expansion
// budgets there; CANCELLED events and instances are left out. In file order,
// the occurrences of one event in time order; of a long list only those
// entries are kept that sort_and_cap_events could keep.
// Recurring events whose expansion the budgets cut short (they may miss
// occurrences in the window) are named in *cut_short when given, at most
// kMaxCutShortNames of them, and counted in *cut_short_count.
inline constexpr std::size_t kMaxCutShortNames = 20;
std::vector<CalendarEvent> parse_ics_events(std::string_view text, std::int64_t now_key,
                                            std::vector<std::string>* cut_short = nullptr,
                                            std::size_t* cut_short_count = nullptr);

// Whether the text is an iCalendar document at all (it has a BEGIN:VCALENDAR
// line). An error page served in place of the file is not one.
bool is_icalendar_text(std::string_view text);

// Stable sort by start, earliest first, then keep the first 250.
void sort_and_cap_events(std::vector<CalendarEvent>& events);

// The last start the card can show for a "now": the end of the strip around
// the last day of the date picker's years (2020 to 2035, moved to contain
// the current year), that is 184 days after 31 December of the last picker
// year. Recurrences are expanded up to it, and no later event is kept.
std::int64_t ics_window_end_key(std::int64_t now_key);

// Recurrence expansion costs at most this much per event and per file: the
// steps of the rule's frequency that the expansion walks through times the
// candidates each step makes (BYHOUR, BYMINUTE and BYSECOND values, the days
// of a week, month or year). A rule is walked from near now where its
// occurrences allow it (no COUNT, or a COUNT of plain steps, whose end is
// known beforehand); one whose walk would still cost more is walked only that
// far, and once the file's budget is spent further events keep their first
// occurrence only: those events are reported as cut short.
inline constexpr std::int64_t kIcsExpansionPerEvent = 50'000;
inline constexpr std::int64_t kIcsExpansionPerFile = 300'000;

}  // namespace lumox::services
