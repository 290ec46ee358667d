#pragma once
// Keep-awake: while on, a thread of its own holds the system's keep-awake
// request (and the display's, when asked) until its stop flag is set.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/keep_awake.h"
#include "services/services_state.h"

namespace lumox::services {

// The stop flag of one keep-awake thread, shared by the record and that
// thread only. Setting it wakes the thread at once, so a request is released
// as soon as the user turns keep-awake off.
class StopFlag {
public:
    // Sets the flag; returns its previous value.
    bool set() {
        const bool was = flag_.exchange(true);
        {
            std::lock_guard lock(mutex_);
        }
        cv_.notify_all();
        return was;
    }
    bool is_set() const { return flag_.load(); }
    // Waits up to d or until set; returns whether it is set.
    bool wait_for(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, d, [this] { return flag_.load(); });
    }

private:
    std::atomic<bool> flag_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
};

struct CaffeineState {
    std::shared_ptr<StopFlag> stop_flag;  // of the thread running now; none while off
    bool active = false;
    bool keep_display = false;
};

// The record behind its own mutex, with the system facility the threads use.
struct SharedCaffeineState {
    explicit SharedCaffeineState(std::shared_ptr<platform::KeepAwake> backend,
                                 std::chrono::milliseconds renew_period = std::chrono::seconds(25))
        : backend(std::move(backend)), renew_period(renew_period) {}
    std::mutex mutex;
    CaffeineState state;
    const std::shared_ptr<platform::KeepAwake> backend;
    const std::chrono::milliseconds renew_period;
};

using CaffeineHandle = std::shared_ptr<SharedCaffeineState>;

// Replaces any running keep-awake thread by a new one with keep_display;
// returns (active, keep_display) as read back afterwards.
std::pair<bool, bool> start_caffeine(SharedCaffeineState& caffeine, bool keep_display);
// Stops the running thread (it releases its request at once) and clears both flags.
void stop_caffeine(SharedCaffeineState& caffeine);
// The toggle: off when on with the same display choice, else (re)start with
// it; mirrors the result into caffeine_active.
ServicesSnapshot set_caffeine(SharedCaffeineState& caffeine, SharedServicesState& services, bool keep_display);
// Turns keep-awake off and mirrors it (the end of a timed keep-awake).
ServicesSnapshot turn_off_caffeine(SharedCaffeineState& caffeine, SharedServicesState& services);

// The thread body: holds the request until stop is set, checking every
// renew period that it is still complete and asking again when it is not
// (the screen saver may have started after us, say).
void keep_awake_loop(std::shared_ptr<StopFlag> stop, bool keep_display,
                     std::shared_ptr<platform::KeepAwake> backend, std::chrono::milliseconds renew_period);

}  // namespace lumox::services
