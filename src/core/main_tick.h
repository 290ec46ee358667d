#pragma once
// The one-second heartbeat of what the island shows without a user action.
// Each tick takes one services snapshot and the current settings and writes
// the island (and, while it is open, the settings window's clock preview).
#include <QPointer>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/app_context.h"

namespace lumox::ui {
class VedudoWindow;
}

namespace lumox::core {

// A state the tick shares with a handler, behind its own lock.
template <class T>
struct SharedSlot {
    std::mutex mutex;
    T value{};
};

// Charger, low-battery and caps-lock states of the previous tick.
enum class TriState : std::uint8_t { No = 0, Yes = 1, Unknown = 2 };

// The last 20 samples of a meter, oldest first.
using MeterHistory = std::array<float, 20>;

struct MainTickState {
    services::AppContext context;  // only its services and shelf handles are used
    MeterHistory cpu_history{};
    MeterHistory memory_history{};
    MeterHistory gpu_history{};
    std::string last_icon_path;
    std::string last_accent_text;
    std::string last_art_path;
    QPointer<ui::VedudoWindow> vedudo;
    // Set by the play/pause handler: holds the playing flag for a moment.
    std::shared_ptr<SharedSlot<std::optional<std::chrono::steady_clock::time_point>>> play_hold =
        std::make_shared<SharedSlot<std::optional<std::chrono::steady_clock::time_point>>>();
    std::uint64_t tick_count = 0;  // counted before use: the first tick sees 1
    bool last_adaptive_accent = true;
    // Unknown at start, so the first tick only records and raises no alert.
    TriState charging_state = TriState::Unknown;
    TriState low_battery_latch = TriState::Unknown;
    TriState caps_lock_state = TriState::Unknown;
};

// The timer body. Does nothing once the island is gone.
void main_tick(MainTickState& state);

}  // namespace lumox::core
