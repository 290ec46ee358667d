#include "core/worker_loops.h"

#include <chrono>
#include <thread>

#include "services/media.h"
#include "services/system_stats.h"

namespace lumox::core {

void media_poll_loop(services::AppContext context) {
    for (;;) {
        if (context.media.state) (void)services::poll_media(*context.media.state, *context.services);
        std::this_thread::sleep_for(std::chrono::milliseconds(kMediaPollMs));
    }
}

void stats_poll_loop(services::AppContext context) {
    for (;;) {
        if (context.stats.state) (void)services::poll_system_stats(*context.stats.state, *context.services);
        std::this_thread::sleep_for(std::chrono::milliseconds(kStatsPollMs));
    }
}

}  // namespace lumox::core
