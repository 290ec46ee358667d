/*
 * Registering, emitting and counting all take one mutex, so a listener added from another thread
 * waits until a running delivery has finished.
 */
#include "services/event_bus.h"

namespace lumox {

void EventBus::register_listener(Listener listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
}

void EventBus::emit_event(const AppEvent& event) {
    std::lock_guard lock(mutex_);
    for (const auto& listener : listeners_) listener(event);
}

std::size_t EventBus::listener_count() const {
    std::lock_guard lock(mutex_);
    return listeners_.size();
}

}  // namespace lumox
