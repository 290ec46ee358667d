#pragma once
// The endless worker threads that keep the services fresh: one cycle of work,
// then a sleep that starts when the cycle ends. Each owns its context copy
// for its whole life and touches no UI object.
#include "services/app_context.h"

namespace lumox::core {

inline constexpr int kStatsPollMs = 1000;

// Media session poll every 500 ms, at once from the start.
[[noreturn]] void media_poll_loop(services::AppContext context);
// CPU, memory and GPU sample every second, at once from the start.
[[noreturn]] void stats_poll_loop(services::AppContext context);

}  // namespace lumox::core
