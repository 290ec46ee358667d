#include "services/keep_awake.h"

#include <thread>

namespace lumox::services {

void keep_awake_loop(std::shared_ptr<StopFlag> stop, bool keep_display,
                     std::shared_ptr<platform::KeepAwake> backend, std::chrono::milliseconds renew_period) {
    if (!backend) return;
    std::unique_ptr<platform::Inhibition> held;
    while (!stop->is_set()) {
        if (!held || !held->complete()) {
            held.reset();  // release the partial request before asking again
            held = backend->inhibit(keep_display);
        }
        if (stop->wait_for(renew_period)) break;
    }
    // Leaving the scope releases the request.
}

std::pair<bool, bool> start_caffeine(SharedCaffeineState& c, bool keep_display) {
    auto flag = std::make_shared<StopFlag>();
    {
        std::lock_guard lock(c.mutex);
        if (auto old = std::exchange(c.state.stop_flag, nullptr)) old->set();
        c.state.active = true;
        c.state.keep_display = keep_display;
        c.state.stop_flag = flag;
    }
    std::thread(keep_awake_loop, flag, keep_display, c.backend, c.renew_period).detach();
    std::lock_guard lock(c.mutex);
    return {c.state.active, c.state.keep_display};
}

void stop_caffeine(SharedCaffeineState& c) {
    std::lock_guard lock(c.mutex);
    if (auto old = std::exchange(c.state.stop_flag, nullptr)) old->set();
    c.state.active = false;
    c.state.keep_display = false;
}

ServicesSnapshot set_caffeine(SharedCaffeineState& c, SharedServicesState& services, bool keep_display) {
    bool active = false, display = false;
    {
        std::lock_guard lock(c.mutex);
        active = c.state.active;
        display = c.state.keep_display;
    }
    bool now_active = false;
    if (active && display == keep_display) {
        stop_caffeine(c);
    } else {
        now_active = start_caffeine(c, keep_display).first;
    }
    return services.write([&](ServicesState& s) { s.caffeine_active = now_active; });
}

ServicesSnapshot turn_off_caffeine(SharedCaffeineState& c, SharedServicesState& services) {
    stop_caffeine(c);
    return services.write([](ServicesState& s) { s.caffeine_active = false; });
}

}  // namespace lumox::services
