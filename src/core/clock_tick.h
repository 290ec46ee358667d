#pragma once
// The Clock panel's side of the countdown and the stopwatch: the 30 ms tick
// that shows both times, sounds the end of a countdown and draws the media
// panel's waveform lines, and the handlers of the panel's buttons and editor.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/alerts.h"
#include "services/timer_state.h"
#include "ui/fwd.h"

namespace lumox::core {

inline constexpr const char* kFlatWavePath = "M 0 16 L 344 16";

struct StopwatchTickState {
    float wave_phase = 0;
    std::uint8_t last_playing = 2;  // 0 no, 1 yes, 2 not yet known
    bool last_timer_running = false;
    bool last_stopwatch_running = false;
    // The reading of the previous tick; none before the first.
    std::optional<services::ClockReading> last_reading;
};

void stopwatch_tick(ui::VedudoWindow& island, StopwatchTickState& state, services::SharedTimerState& timer,
                    const PlaySound& play_sound);

// Whether the media panel's waveform lines can be seen: the island is open
// on the media tab (or slides from or to it) and the waveform is on. The
// tick writes the lines only then.
bool media_waveform_shown(const ui::VedudoWindow& island);

// Whether the next tick can change anything: a countdown or stopwatch runs
// or has just stopped, or music plays while its waveform lines show.
bool stopwatch_tick_has_work(const ui::VedudoWindow& island, const StopwatchTickState& state);

// Runs stopwatch_tick every 30 ms while it has work and rests otherwise;
// wake() (after a clock command) and a change of the island's playing flag
// start it again, and the waveform lines coming into view tick at once. What the island shows is the same as with a timer that
// never stops.
class StopwatchTicker : public QObject {
public:
    StopwatchTicker(ui::VedudoWindow& island, services::TimerHandle timer, PlaySound play_sound);
    void wake();
    bool resting() const { return !timer_.isActive(); }

private:
    void tick();

    QPointer<ui::VedudoWindow> island_;
    services::TimerHandle clock_;
    PlaySound play_sound_;
    StopwatchTickState state_;
    QTimer timer_;
};

// One waveform line, 344 units long and centred on y 16, as path data with
// two decimals per number.
QString build_wave_path(float amplitude, float frequency, float phase, float mix);

// Appends `value` with two decimals, the text std::to_chars (and printf's
// "%.2f") writes for it.
void append_fixed2(QString& out, float value);

// The handlers of the Clock panel's callbacks.
class ClockActions {
public:
    using Clock = std::function<services::Instant()>;
    ClockActions(services::TimerHandle timer, PlaySound play_sound,
                 std::function<void(bool)> set_island_focusable = {},
                 Clock clock = [] { return services::MonoClock::now(); });

    // Called after each command that changes the countdown or the stopwatch.
    void set_on_change(std::function<void()> on_change) { on_change_ = std::move(on_change); }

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
    std::function<void()> on_change_;
    Clock clock_;
    std::mutex press_mutex_;
    std::optional<services::Instant> last_press_;
};

// Installs the seven Clock panel handlers on the island.
void install_clock_handlers(ui::VedudoWindow& island, std::shared_ptr<ClockActions> actions);

}  // namespace lumox::core
