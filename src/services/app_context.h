#pragma once
// The application context: the start-up settings and handles to every state
// that the UI thread and the worker threads share. It is a plain value: each
// timer, handler, worker thread and the native hub gets its own copy, which
// shares the states (every copy points at the same ones) and carries its own
// settings copy, never refreshed. Holders that need the current settings call
// load_settings.
//
// Each state has its own mutex and is locked for one read or update at a
// time; no two of them are held together.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/calendar_result.h"
#include "services/event_bus.h"
#include "services/services_state.h"
#include "services/timer_state.h"
#include "settings/settings.h"

namespace lumox::services {

struct MediaCache;           // media.h
struct SharedStatsSampler;   // system_stats.h
struct ShelfList;            // shelf.h
struct SharedCaffeineState;  // keep_awake.h

// A value behind its own mutex.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}
    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // Runs fn(value) under the lock and returns its result.
    template <class Fn>
    auto with(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return std::forward<Fn>(fn)(value_);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

// The capture service's state between captures: the last file written.
struct CaptureState {
    std::mutex mutex;
    std::optional<std::filesystem::path> last_capture;
};

inline constexpr const char* kCalendarNotRefreshed = "Not refreshed yet";

// What the last calendar sync kept: three states, each locked on its own.
struct CalendarHandles {
    EventBusHandle event_bus;
    std::shared_ptr<Guarded<std::vector<CalendarEvent>>> events;
    std::shared_ptr<Guarded<std::string>> status;
    std::shared_ptr<Guarded<std::vector<CalendarInfo>>> calendars;
};

// A shared state paired with the bus, passed whole to the service that owns
// the state or cloned for a holder.
template <class State>
struct BusHandle {
    EventBusHandle event_bus;
    std::shared_ptr<State> state;
};

struct AppContext {
    settings::LumoxSettings settings;  // as loaded at start-up
    EventBusHandle event_bus;
    BusHandle<MediaCache> media;
    BusHandle<CaptureState> capture;
    BusHandle<SharedStatsSampler> stats;
    BusHandle<SharedTimerState> timer;
    BusHandle<ShelfList> shelf;
    CalendarHandles calendar;
    BusHandle<SharedCaffeineState> keep_awake;
    ServicesHandle services;
};

// The states that only main creates, in their start values.
struct AppStates {
    EventBusHandle event_bus;
    ServicesHandle services;
    std::shared_ptr<MediaCache> media;
    std::shared_ptr<CaptureState> capture;
    std::shared_ptr<SharedStatsSampler> stats;
    std::shared_ptr<SharedTimerState> timer;
    std::shared_ptr<ShelfList> shelf;
    std::shared_ptr<SharedCaffeineState> keep_awake;
};

// Assembles the context from the settings and the states; every handle
// carries the same bus. The calendar states are created here: no events,
// status "Not refreshed yet", no calendars.
AppContext assemble_app_context(settings::LumoxSettings settings, const AppStates& states);

}  // namespace lumox::services
