#pragma once
// Keep-awake: while on, a thread of its own holds the system's keep-awake
// request (and the display's, when asked) until its stop flag is set.
//
// It is on only while something is held: when the system grants no part of
// the request (no logind and no screen saver on the buses, or both refuse),
// the thread logs why and turns keep-awake off again, mirror included, so the
// island never shows a keep-awake that is not there, and hands the reason to
// the record's refusal listener so the user learns it too. A part refused while
// another is held is logged once and asked for again at each renewal.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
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

inline constexpr std::chrono::milliseconds kKeepAwakeRenewPeriod = std::chrono::seconds(25);

// The record behind its own mutex, with the system facility the threads use
// and the services state that mirrors it. A thread whose request was refused
// reaches the record through its owner (a record that no shared_ptr owns
// cannot be turned off by its thread).
struct SharedCaffeineState : std::enable_shared_from_this<SharedCaffeineState> {
    explicit SharedCaffeineState(std::shared_ptr<platform::KeepAwake> backend,
                                 std::chrono::milliseconds renew_period = kKeepAwakeRenewPeriod,
                                 std::weak_ptr<SharedServicesState> mirror = {})
        : backend(std::move(backend)), renew_period(renew_period), mirror(std::move(mirror)) {}
    std::mutex mutex;
    CaffeineState state;
    const std::shared_ptr<platform::KeepAwake> backend;
    const std::chrono::milliseconds renew_period;
    const std::weak_ptr<SharedServicesState> mirror;
    // Called on the keep-awake thread with the reason when a request of the
    // current thread was refused in full and keep-awake went off (set it
    // under the mutex).
    std::function<void(const std::string& refusal)> refusal_listener;
};

using CaffeineHandle = std::shared_ptr<SharedCaffeineState>;

// Replaces any running keep-awake thread by a new one with keep_display;
// returns (active, keep_display) as read back afterwards.
std::pair<bool, bool> start_caffeine(SharedCaffeineState& caffeine, bool keep_display);
// Stops the running thread (it releases its request at once) and clears both flags.
void stop_caffeine(SharedCaffeineState& caffeine);
// The toggle: off when on with the same display choice, else (re)start with
// it; mirrors the result into caffeine_active (read back under the record's
// lock, so that a start refused at once ends with the mirror off).
ServicesSnapshot set_caffeine(SharedCaffeineState& caffeine, SharedServicesState& services, bool keep_display);
// Turns keep-awake off and mirrors it (the end of a timed keep-awake).
ServicesSnapshot turn_off_caffeine(SharedCaffeineState& caffeine, SharedServicesState& services);

// The thread body: holds the request until stop is set, checking every
// renew period that it is still complete and asking again when it is not
// (the screen saver may have started after us, say). When a request holds
// nothing at all it logs the refusal, calls refused with it and ends.
void keep_awake_loop(std::shared_ptr<StopFlag> stop, bool keep_display,
                     std::shared_ptr<platform::KeepAwake> backend, std::chrono::milliseconds renew_period,
                     std::function<void(const std::string& refusal)> refused = {});

}  // namespace lumox::services
