#include "core/worker_loops.h"

#include <chrono>
#include <thread>

#include "services/media.h"
#include "services/system_stats.h"

namespace lumox::core {

void media_poll_loop(services::AppContext context) {
    services::media_poll_loop(context.media.state, context.services);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));  // the loop above never ends
}

void stats_poll_loop(services::AppContext context) {
    for (;;) {
        if (context.stats.state) (void)services::poll_system_stats(*context.stats.state, *context.services);
        std::this_thread::sleep_for(std::chrono::milliseconds(kStatsPollMs));
    }
}

}  // namespace lumox::core
