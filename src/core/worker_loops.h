#pragma once
// The endless worker threads that keep the services fresh: one cycle of work,
// then a sleep that starts when the cycle ends. Each owns its context copy
// for its whole life and touches no UI object.
#include <chrono>
#include <cstddef>
#include <functional>

#include "services/app_context.h"

namespace lumox::core {

inline constexpr int kStatsPollMs = 1000;
inline constexpr int kCalendarFirstPollMs = 3000;
inline constexpr int kCalendarPollMs = 900 * 1000;

// Media session poll (services/media.h), at once from the start;
// on_track_change as there.
[[noreturn]] void media_poll_loop(services::AppContext context, std::function<void()> on_track_change = {});
// CPU, memory and GPU sample every second, at once from the start.
[[noreturn]] void stats_poll_loop(services::AppContext context);

// One calendar poll: logs "[CALENDAR-BG] Polling calendar events...", runs
// refresh_calendar, logs "[CALENDAR-BG] Calendar events polled. Count: N" and
// returns N, the number of events of the refreshed snapshot.
std::size_t calendar_poll_cycle(const services::AppContext& context);
// The calendar poll: the first 3 s after `started` (the program's start, as
// the thread itself may start later), then every 900 s.
[[noreturn]] void calendar_poll_loop(services::AppContext context, std::chrono::steady_clock::time_point started);

}  // namespace lumox::core
