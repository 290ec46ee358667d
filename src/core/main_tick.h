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

#include "core/now_playing.h"
#include "services/app_context.h"

namespace lumox::ui {
class VedudoWindow;
}

namespace lumox::core {

// Charger, low-battery and caps-lock states of the previous tick.
enum class TriState : std::uint8_t { No = 0, Yes = 1, Unknown = 2 };

// The last 20 samples of a meter, oldest first.
using MeterHistory = std::array<float, 20>;

struct MainTickState {
    services::AppContext context;  // only its services and shelf handles are used
    MeterHistory cpu_history{};
    MeterHistory memory_history{};
    MeterHistory gpu_history{};
    QPointer<ui::VedudoWindow> vedudo;
    // Now playing: texts, held play state, smoothed position, pictures and
    // accent; shared with the media buttons' handlers.
    std::shared_ptr<NowPlayingState> now_playing = std::make_shared<NowPlayingState>();
    std::uint64_t tick_count = 0;  // counted before use: the first tick sees 1
    // Unknown at start, so the first tick only records and raises no alert.
    TriState charging_state = TriState::Unknown;
    TriState low_battery_latch = TriState::Unknown;
    TriState caps_lock_state = TriState::Unknown;
};

// The timer body. Does nothing once the island is gone.
void main_tick(MainTickState& state);

}  // namespace lumox::core
