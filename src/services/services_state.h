#pragma once
// The record in which the background services publish what they learn, and
// the snapshot through which the UI side reads it.
//
// Each section has exactly one writer. A writer builds its new value without
// the lock and holds the lock only to swap the section in; readers take a
// full copy (a snapshot) under the lock and read only that. No other lock is
// ever taken while this one is held.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "services/calendar_result.h"
#include "services/media_info.h"

namespace lumox::services {

struct ServicesState {
    MediaInfo media;          // media poll
    CalendarResult calendar;  // calendar refresh, sign-in, disconnect
    float cpu_percent = 0;    // statistics poll; always 0..100
    float ram_percent = 0;    // statistics poll; always 0..100
    // Measured GPU utilisation (statistics poll); absent where the machine
    // exposes none, so the meter shows "N/A" rather than an invented value.
    std::optional<float> gpu_percent;
    bool caffeine_active = false;  // keep-awake mirror (set_caffeine)

    bool operator==(const ServicesState&) const = default;
};

// A complete value copy of the record; nothing is shared with the live one.
using ServicesSnapshot = ServicesState;

ServicesState default_services_state();

// The one shared instance: the record behind its mutex.
class SharedServicesState {
public:
    explicit SharedServicesState(ServicesState initial = default_services_state())
        : state_(std::move(initial)) {}
    SharedServicesState(const SharedServicesState&) = delete;
    SharedServicesState& operator=(const SharedServicesState&) = delete;

    ServicesSnapshot snapshot() const {
        std::lock_guard lock(mutex_);
        return state_;
    }

    // Runs swap(state) under the lock and returns a fresh snapshot. swap must
    // only move prepared values into its section: no I/O, no other lock.
    template <typename Swap>
    ServicesSnapshot write(Swap&& swap) {
        std::lock_guard lock(mutex_);
        std::forward<Swap>(swap)(state_);
        return state_;
    }

    // Called on the writer's thread, after the lock is let go, whenever a
    // write changed the calendar section: the UI shows a download when it
    // lands rather than at its next second.
    void on_calendar_change(std::function<void()> listener) {
        std::lock_guard lock(mutex_);
        calendar_listener_ = std::move(listener);
    }
    void calendar_changed() const {
        std::function<void()> listener;
        {
            std::lock_guard lock(mutex_);
            listener = calendar_listener_;
        }
        if (listener) listener();
    }

private:
    mutable std::mutex mutex_;
    ServicesState state_;
    std::function<void()> calendar_listener_;
};

using ServicesHandle = std::shared_ptr<SharedServicesState>;

inline ServicesHandle make_services_state() {
    return std::make_shared<SharedServicesState>(default_services_state());
}

ServicesSnapshot snapshot_services(const SharedServicesState& shared);

// Section writers for the sections whose services have no module of their
// own; each swaps its section and returns a snapshot the caller may drop.
ServicesSnapshot write_media(SharedServicesState& shared, MediaInfo media);
ServicesSnapshot write_calendar(SharedServicesState& shared, CalendarResult calendar);

}  // namespace lumox::services
