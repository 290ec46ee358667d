/*
 * Each start gives a detached thread a stop flag of its own, and the record keeps the flag of the
 * newest one, so comparing flags tells whether a thread still speaks for the record. The thread
 * asks the backend for the request, rechecks it every renew period and drops it once its flag is
 * set. A full refusal travels back through turn_off_refused. The record's mutex guards its state,
 * and it is not recursive, so the functions here release it before calling one another.
 */
#include "services/keep_awake.h"

#include <string>
#include <thread>

#include "util/log.h"

namespace lumox::services {
namespace {

// Turns the record off when the thread of stop is still its thread (a later
// toggle may have replaced or stopped it meanwhile), mirror included, and
// then tells the listener why.
void turn_off_refused(const std::weak_ptr<SharedCaffeineState>& owner, const std::shared_ptr<StopFlag>& stop,
                      const std::string& refusal) {
    // The thread is detached and may outlive the record, in which case there is nothing left to
    // turn off.
    const std::shared_ptr<SharedCaffeineState> c = owner.lock();
    if (!c) return;
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard lock(c->mutex);
        if (c->state.stop_flag != stop) return;
        // The flag is dropped without being set, because its thread is already on its way out:
        // keep_awake_loop returns right after reporting the refusal.
        c->state.stop_flag = nullptr;
        c->state.active = false;
        c->state.keep_display = false;
        if (const auto mirror = c->mirror.lock()) mirror->write([](ServicesState& s) { s.caffeine_active = false; });
        // Copied under the lock but called after it is released, so a listener that toggles
        // keep-awake does not deadlock on the mutex.
        listener = c->refusal_listener;
    }
    if (listener) listener(refusal);
}

}  // namespace

void keep_awake_loop(std::shared_ptr<StopFlag> stop, bool keep_display,
                     std::shared_ptr<platform::KeepAwake> backend, std::chrono::milliseconds renew_period,
                     std::function<void(const std::string& refusal)> refused) {
    if (!backend) return;
    std::unique_ptr<platform::Inhibition> held;
    std::string logged;  // the partial refusal logged last: said once, not at every renewal
    while (!stop->is_set()) {
        if (!held || !held->complete()) {
            held.reset();  // release the partial request before asking again
            held = backend->inhibit(keep_display);
            const std::string refusal = held ? held->refusal() : std::string("no keep-awake facility");
            // This also ends a keep-awake that had been held in part: if asking again at a renewal
            // yields nothing, the thread reports the refusal and stops.
            if (!held || !held->held()) {
                if (stop->is_set()) break;  // turned off while asking: nothing to say
                log_error("[KEEP-AWAKE] Keep-awake could not be turned on: " + refusal);
                if (refused) refused(refusal);
                return;
            }
            if (!refusal.empty() && refusal != logged)
                log_error("[KEEP-AWAKE] Keep-awake holds only part of its request: " + refusal);
            // Stored even when empty, so a refusal that clears and later returns is logged again.
            logged = refusal;
        }
        if (stop->wait_for(renew_period)) break;
    }
    // Leaving the scope releases the request.
}

std::pair<bool, bool> start_caffeine(SharedCaffeineState& c, bool keep_display) {
    auto flag = std::make_shared<StopFlag>();
    {
        std::lock_guard lock(c.mutex);
        // From here on a late refusal from the old thread changes nothing, since its flag no
        // longer matches the one stored below.
        if (auto old = std::exchange(c.state.stop_flag, nullptr)) old->set();
        c.state.active = true;
        c.state.keep_display = keep_display;
        c.state.stop_flag = flag;
    }
    // Holding the record weakly keeps a running thread from prolonging its life.
    std::function<void(const std::string&)> refused = [owner = c.weak_from_this(), flag](const std::string& why) {
        turn_off_refused(owner, flag, why);
    };
    std::thread(keep_awake_loop, flag, keep_display, c.backend, c.renew_period, std::move(refused)).detach();
    std::lock_guard lock(c.mutex);
    return {c.state.active, c.state.keep_display};
}

void stop_caffeine(SharedCaffeineState& c) {
    std::lock_guard lock(c.mutex);
    // Leaving null behind makes a second stop harmless.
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
    if (active && display == keep_display) {
        stop_caffeine(c);
    } else {
        (void)start_caffeine(c, keep_display);
    }
    std::lock_guard lock(c.mutex);
    return services.write([&](ServicesState& s) { s.caffeine_active = c.state.active; });
}

ServicesSnapshot turn_off_caffeine(SharedCaffeineState& c, SharedServicesState& services) {
    stop_caffeine(c);
    return services.write([](ServicesState& s) { s.caffeine_active = false; });
}

}  // namespace lumox::services
