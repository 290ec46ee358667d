#pragma once
// The Clock panel's side of the countdown and the stopwatch: the 30 ms tick
// that shows both times, sounds the end of a countdown and draws the media
// panel's waveform lines, and the handlers of the panel's buttons and editor.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/alerts.h"
#include "services/timer_state.h"

namespace lumox::ui {
class VedudoWindow;
}

namespace lumox::core {

inline constexpr const char* kFlatWavePath = "M 0 16 L 344 16";

struct StopwatchTickState {
    float wave_phase = 0;
    std::uint8_t last_playing = 2;  // 0 no, 1 yes, 2 not yet known
    bool last_timer_running = false;
    bool last_stopwatch_running = false;
};

void stopwatch_tick(ui::VedudoWindow& island, StopwatchTickState& state, services::SharedTimerState& timer,
                    const PlaySound& play_sound);

// One waveform line, 344 units long and centred on y 16, as path data with
// two decimals per number.
QString build_wave_path(float amplitude, float frequency, float phase, float mix);

// The handlers of the Clock panel's callbacks.
class ClockActions {
public:
    using Clock = std::function<services::Instant()>;
    ClockActions(services::TimerHandle timer, PlaySound play_sound,
                 std::function<void(bool)> set_island_focusable = {},
                 Clock clock = [] { return services::MonoClock::now(); });

    void timer_start_pause();
    void timer_reset();
    void stopwatch_toggle();
    void stopwatch_reset();
    // Two presses less than 500 ms apart open the editor, filled from the
    // countdown text.
    void timer_display_double_clicked(ui::VedudoWindow& island);
    // The editor's texts become the countdown's length (clamped to
    // 99:59:59); the editor closes.
    void timer_edit_confirmed(ui::VedudoWindow& island);
    void timer_editor_closed(ui::VedudoWindow& island);

private:
    services::TimerHandle timer_;
    PlaySound play_sound_;
    std::function<void(bool)> set_focusable_;
    Clock clock_;
    std::mutex press_mutex_;
    std::optional<services::Instant> last_press_;
};

// Installs the seven Clock panel handlers on the island.
void install_clock_handlers(ui::VedudoWindow& island, std::shared_ptr<ClockActions> actions);

}  // namespace lumox::core
