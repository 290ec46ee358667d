#pragma once
// The island's timers: the 8 ms pill animation, the 50 ms placement and
// hover-to-open tick, and the hover tick that publishes the pill's hit area
// as the window's input region.
//
// The tick bodies are plain functions over their state so they can be
// driven by hand; IslandRuntime owns the toolkit timers. A timer with
// nothing to do stops and is restarted by the event that gives it work:
// the pill timer runs only while the animation runs, the hover tick only
// after the pill's hit rectangle, the expanded flag, the tab or the window's
// screen changed.
//
// The placement tick has three paces. Awake (50 ms) while the pointer is in
// the hover zone or a hover countdown runs. Resting (500 ms) once the
// pointer has been still on the island for a second with nothing counting
// down; pointer motion is watched meanwhile and looks at once, and the slow
// poll remains for pointers set by a program, which report no motion.
// Asleep (no timer) while the pointer is outside the zone and nothing counts
// down: only pointer motion is watched; a report pauses the watch, and the
// pointer is looked at then and every 8 ms while it keeps moving (however
// often its device reports), until it is still again or in the zone,
// margin included, whether or not a compositor lets the window reach beyond
// the pill (a pointer that a program sets straight into the margin is seen
// once it moves on or crosses into the pill). The window's input region
// stays the pill throughout, so clicks
// beside it, in the margin too, go to the windows below. The pointer
// crossing into or out of the pill runs the tick at once (every pointer
// source causes a crossing, synthetic ones included), and a running hover
// countdown runs it again the moment its delay is over, so the island opens
// and closes on time rather than on the next poll.
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/hover_zone.h"
#include "core/island_start_values.h"
#include "core/pill_animation.h"
#include "platform/island_window.h"
#include "ui/fwd.h"

namespace lumox::core {

struct PlacementState {
    std::optional<SteadyClock::time_point> close_since;
    std::optional<SteadyClock::time_point> open_since;
    std::uint32_t tick = 0;
    // Start-up values; they do not follow later changes of the settings. The
    // idle size is the island's own, read at every run, so the window and
    // the hover zone follow the width and height sliders at once.
    float pill_offset_x = 0;
    float pill_offset_y = 0;
    bool window_found = false;
    std::uint8_t last_hovered = 2;  // 0, 1; 2 = not yet written
    std::optional<platform::PixelPoint> last_pointer;
    // The hover zone of the last run that found the pointer.
    std::optional<HoverZone> zone;
    ClockFn clock = SteadyClock::now;
};

// How long until a moving pointer `distance` pixels from the hover zone is
// looked at again: no sooner than it could get there at the speed of a fast
// flick (4 px a millisecond), never later than 200 ms, and once a frame
// (8 ms) near the zone. A pointer moving far from the island costs a few
// looks a second, not one per frame.
std::chrono::milliseconds glance_delay(int distance);
inline constexpr int kFastPointerPxPerMs = 4;

// Keeps the island window placed, and opens or collapses the island when
// the pointer has rested on it or left it for the hover delays.
void vedudo_placement_tick(ui::VedudoWindow* island, PlacementState& state, platform::IslandWindowSystem& system);
// Whether a hover countdown is running that will act when its delay is over.
bool hover_countdown_pending(const ui::VedudoWindow& island, const PlacementState& state);
// How long until the running hover countdown acts (zero once it is due);
// none while no countdown is pending.
std::optional<std::chrono::milliseconds> hover_countdown_left(const ui::VedudoWindow& island,
                                                              const PlacementState& state,
                                                              SteadyClock::time_point now);

struct HoverState {
    int last_width = -1;
    int last_height = -1;
    int last_top = -1;
    bool last_split = false;
    bool last_popup = false;
    int last_window_width = -1;
    platform::PixelRect last_drawn{-1, -1, -1, -1};
    int last_top_radius = -1;
    int last_bottom_radius = -1;
    int last_fillet = -1;
    double last_logged_scale = 0;
    double last_logged_width = 0;
    bool last_logged_expanded = false;
};

// Publishes the pill's hit area as the window's input region, and the pill
// as what the window draws, when they changed; answers whether they did.
bool hover_tick(ui::VedudoWindow* island, HoverState& state, platform::IslandWindowSystem& system);

class IslandRuntime : public QObject {
    Q_OBJECT
public:
    IslandRuntime(ui::VedudoWindow& island, const IslandStartValues& values, platform::IslandWindowSystem& system,
                  ClockFn clock = SteadyClock::now);

    // Starts expanding or collapsing the pill (what the expand and collapse
    // callbacks do; the settings window's opening collapses too).
    void request_pill(bool expand);
    // Installs request_pill as the island's expand and collapse handlers.
    void install_handlers();
    // Starts the timers; placement and hover follow once the window exists.
    void start();

    PillAnimation& animation() { return animation_; }
    // When the running hover countdown will be looked at again, in
    // milliseconds from when it was armed; none while nothing counts down.
    std::optional<int> countdown_run_ms() const {
        return countdown_timer_.isActive() ? std::optional<int>(countdown_timer_.interval()) : std::nullopt;
    }
    // Whether the placement tick runs (at either pace); false while it
    // sleeps with the pointer away from the island.
    bool placement_polls() const { return placement_timer_.isActive(); }
    // Whether the hover tick runs; false once nothing it publishes changes.
    bool hover_polls() const { return hover_timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run_placement();
    // Pointer motion was reported while resting or asleep.
    void pointer_moved();
    // Asleep: looks where the pointer is; runs the tick once it is in the
    // zone, looks again a little later while it moves, else waits for motion.
    void glance();
    void run_hover();
    void wake_hover();
    void wake_placement();
    void after_placement_tick();
    void sleep_placement();
    void watch_screen(QScreen* screen);

    QPointer<ui::VedudoWindow> island_;
    platform::IslandWindowSystem& system_;
    PillAnimation animation_;
    PlacementState placement_;
    HoverState hover_;
    QTimer pill_timer_;
    QTimer placement_timer_;
    QTimer hover_timer_;
    QTimer countdown_timer_;  // one shot at the end of a hover countdown
    QTimer glance_timer_;     // one shot while a pointer moves away from the island
    std::optional<platform::PixelPoint> glanced_;  // where the last glance found it
    QMetaObject::Connection screen_connection_;
    QMetaObject::Connection work_area_connection_;
    int still_ticks_ = 0;
    bool asleep_ = false;
    std::optional<platform::PixelPoint> previous_pointer_;
};

}  // namespace lumox::core
