#pragma once
// The application's event bus: one per process, shared by every AppContext
// copy. The tray menu raises OpenSettings on it; the one listener that main
// registers turns that into opening the settings window on the UI thread.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumox {

enum class AppEvent {
    OpenSettings,
};

class EventBus {
public:
    using Listener = std::function<void(const AppEvent&)>;

    // Appends a listener; listeners are called in registration order.
    void register_listener(Listener listener);

    // Delivers the event to every listener on the calling thread, holding the
    // bus's lock while they run: a listener must not register or emit.
    // (Named emit_event: Qt reserves the word emit as a macro.)
    void emit_event(const AppEvent& event);

    std::size_t listener_count() const;

private:
    mutable std::mutex mutex_;
    std::vector<Listener> listeners_;
};

using EventBusHandle = std::shared_ptr<EventBus>;

}  // namespace lumox
