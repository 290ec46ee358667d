#pragma once
// What bounds the reading of a calendar file (parse_ics_events in
// services/calendar_sync.h does the reading).
#include <cstdint>

namespace lumox::services {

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
