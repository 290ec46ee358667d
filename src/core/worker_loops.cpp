/*
 * Runs the background polling of media, system stats and calendar, each in a loop that never
 * returns. Results go into the state reached through the context, and the calendar cycle is a
 * function of its own that can be run once without the loop.
 */
#include "core/worker_loops.h"

#include <chrono>
#include <string>
#include <thread>

#include "services/calendar_sync.h"
#include "services/media.h"
#include "services/system_stats.h"
#include "util/log.h"

namespace lumox::core {

void media_poll_loop(services::AppContext context, std::function<void()> on_track_change) {
    services::media_poll_loop(context.media.state, context.services, nullptr, std::move(on_track_change));
    // Returning from a [[noreturn]] function is undefined behaviour, so this keeps the promise.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));  // the loop above never ends
}

void stats_poll_loop(services::AppContext context) {
    for (;;) {
        // A missing stats state skips the sample but not the sleep, so the loop never spins.
        if (context.stats.state) (void)services::poll_system_stats(*context.stats.state, *context.services);
        std::this_thread::sleep_for(std::chrono::milliseconds(kStatsPollMs));
    }
}

std::size_t calendar_poll_cycle(const services::AppContext& context) {
    log_line("[CALENDAR-BG] Polling calendar events...");
    const services::CalendarResult calendar = services::refresh_calendar(context).calendar;
    const std::size_t count = calendar.events.size();
    log_line("[CALENDAR-BG] Calendar events polled. Count: " + std::to_string(count));
    // A failed refresh keeps the events shown before: the count alone would hide why.
    for (const char* failed : {services::kIcsRefreshFailed, services::kGoogleRefreshFailed})
        if (calendar.status.rfind(failed, 0) == 0) log_line("[CALENDAR-BG] " + calendar.status);
    return count;
}

void calendar_poll_loop(services::AppContext context, std::chrono::steady_clock::time_point started) {
    // A thread starting 1 s after `started` waits 2 s; one starting after 3 s polls at once.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(kCalendarFirstPollMs));
    for (;;) {
        (void)calendar_poll_cycle(context);
        std::this_thread::sleep_for(std::chrono::milliseconds(kCalendarPollMs));
    }
}

}  // namespace lumox::core
