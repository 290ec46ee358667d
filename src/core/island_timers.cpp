/*
 * Keeps the island window in place, opens and closes the island by pointer, publishes its input
 * region and drives the pill animation. The placement tick finds the window, moves it to its
 * target and times how long the pointer has been in or out of the hover zone; the hover tick waits
 * for that window, then publishes the hit area and drawn shape. IslandRuntime holds the state of
 * both and sets their pace: signals from the island, its window and the screen wake them, while a
 * still or distant pointer slows or stops placement.
 */
#include "core/island_timers.h"

#include <QQuickWindow>
#include <QString>
#include <algorithm>
#include <string>

#include "native/island_hit_area.h"
#include "native/island_styling.h"
#include "ui/vedudo_window.h"
#include "util/log.h"
#include "util/numbers.h"
#include "util/process_values.h"

namespace lumox::core {

using platform::PixelRect;

// Also marks the awake pace: the runtime compares the placement timer's interval with this value
// to tell awake from resting.
constexpr int kPlacementMs = 50;
constexpr int kRestingPlacementMs = 500;
// How soon a pointer moving away from the island is looked at again.
constexpr int kGlanceMs = 8;

namespace {


// QString::number drops trailing zeros, so a scale of 1.25 is logged as 1.25, where std::to_string
// would write 1.250000.
std::string number_text(double v) { return QString::number(v).toStdString(); }

}  // namespace

// Every early return leaves the hover countdowns and the hovered flag as the last full run set
// them, so a moment without a monitor or pointer position does not restart a countdown.
void vedudo_placement_tick(ui::VedudoWindow* island, PlacementState& st, platform::IslandWindowSystem& system) {
    const std::uint32_t open_delay = process::hover_open_delay;
    const std::uint32_t close_delay = process::hover_close_delay;
    if (!island) return;
    QQuickWindow* window = island->window();
    const auto idle_width = static_cast<float>(island->get_idle_width());
    const auto idle_height = static_cast<float>(island->get_idle_height());
    // Counted only: the drop target needs no periodic re-installation on X11,
    // where the window stays drop-aware from its creation on.
    ++st.tick;

    if (!st.window_found) {
        // The window exists once its native window has been created and shown.
        if (!window || !window->handle() || !window->isVisible()) return;
        // winId() would create the native window itself if there were none, so the handle() test
        // has to come first.
        const auto id = static_cast<std::uintptr_t>(window->winId());
        log_line("[SETUP] HWND successfully resolved via FindWindowW: " + hex_text(id));
        process::vedudo_window_id = id;
        // Nothing clears this flag again, so the set-up runs once. run_placement compares it
        // before and after the tick to attach its window signals in that same run.
        st.window_found = true;
        native::setup_vedudo_window(system, window, st.pill_offset_x, st.pill_offset_y, idle_width, idle_height,
                                    system.scale(window));
    }
    if (!window) return;

    const std::optional<PixelRect> monitor = system.monitor_rect(window);
    if (!monitor) return;
    const double s = system.scale(window);
    // This geometry is shared with hover_tick, which takes the window width stored below to centre
    // the pill.
    native::IslandGeometry& g = native::island_geometry();
    g.dpi_scale = static_cast<float>(s);

    const std::optional<PixelRect> target =
        native::island_window_rect(*monitor, s, st.pill_offset_x, st.pill_offset_y, idle_width, idle_height);
    if (!target) return;
    g.target_x = target->x;
    g.target_y = target->y;
    g.window_width = target->width;
    g.window_height = target->height;
    // Compared with where the system reports the window, not with the previous target, so a window
    // moved by something else is put back too.
    if (system.window_rect(window) != target) system.place_above(window, *target);

    const bool expanded = island->get_expanded();
    // The last field is true only for a collapsed, auto-hiding island without the pointer on it.
    // The hovered flag is still that of the previous run here, since it is updated at the end of
    // the tick.
    const HoverZone zone = hover_zone({*target, s, expanded, idle_width, idle_height,
                                       !expanded && island->get_auto_hide() && !island->get_pill_hovered()});

    const std::optional<platform::PixelPoint> p = system.pointer_position();
    // An unknown position is stored as well; it keeps after_placement_tick from going to sleep on
    // an outdated reading.
    st.last_pointer = p;
    if (!p) return;
    st.zone = zone;
    const bool inside = zone.contains(*p);
    const auto now = st.clock();
    if (inside) {
        st.close_since.reset();
        // Once the pointer has been on an island opened by hotkey, leaving it closes it like one
        // opened by hover.
        process::opened_by_hotkey = false;
        if (!expanded) {
            // The first run inside only notes the time. The stamp is taken even while hover is
            // disabled, so switching hover on with the pointer already resting here counts the
            // time spent so far.
            if (!st.open_since) st.open_since = now;
            else if (now - *st.open_since >= std::chrono::milliseconds(open_delay) && island->get_hover_enabled())
                island->invoke_expand_requested();
        }
    } else {
        st.open_since.reset();
        if (expanded && !process::opened_by_hotkey && island->get_hover_enabled()) {
            // The stamp stays set after the request, so the request is repeated on each run
            // outside the zone until the island is no longer expanded.
            if (!st.close_since) st.close_since = now;
            else if (now - *st.close_since >= std::chrono::milliseconds(close_delay))
                island->invoke_collapse_requested();
        }
    }
    const std::uint8_t hovered = inside ? 1 : 0;
    // The starting value 2 matches neither 0 nor 1, so the first run to get this far writes the
    // flags even with the pointer outside.
    if (hovered != st.last_hovered) {
        island->set_drop_over_share(false);
        island->set_drop_over_shelf(false);
        island->set_pill_hovered(inside);
        st.last_hovered = hovered;
    }
}

std::chrono::milliseconds glance_delay(int distance) {
    // 1000 px gives 250 and is cut to 200 ms, 400 px gives 100 ms, and 20 px gives 5 and is raised
    // to 8 ms.
    return std::chrono::milliseconds(std::clamp(distance / kFastPointerPxPerMs, kGlanceMs, 200));
}

bool hover_countdown_pending(const ui::VedudoWindow& island, const PlacementState& st) {
    if (!island.get_hover_enabled()) return false;
    const bool expanded = island.get_expanded();
    // The expanded flag is tested with each stamp because open_since outlives the opening while
    // the pointer stays inside. Without the test, an open island under the pointer would seem to
    // count down forever and never reach the resting pace.
    return (st.open_since && !expanded) || (st.close_since && expanded && !process::opened_by_hotkey);
}

std::optional<std::chrono::milliseconds> hover_countdown_left(const ui::VedudoWindow& island,
                                                              const PlacementState& st,
                                                              SteadyClock::time_point now) {
    if (!hover_countdown_pending(island, st)) return std::nullopt;
    const bool opening = !island.get_expanded();
    // The pending test above guarantees that the stamp picked here is set: open_since while
    // collapsed, close_since while expanded.
    const auto since = opening ? *st.open_since : *st.close_since;
    const auto delay = std::chrono::milliseconds(opening ? process::hover_open_delay : process::hover_close_delay);
    const auto left = since + delay - now;
    if (left <= SteadyClock::duration::zero()) return std::chrono::milliseconds(0);
    // Rounded up: a run a fraction early would find the delay not yet over.
    return std::chrono::ceil<std::chrono::milliseconds>(left);
}

// Keeps three memories in its state: the input area, the drawn shape and the log line. A
// difference in any of them answers true, which keeps run_hover polling through an animation; the
// first run without one stops the timer.
bool hover_tick(ui::VedudoWindow* island, HoverState& st, platform::IslandWindowSystem& system) {
    if (!island) return false;
    QQuickWindow* window = island->window();
    if (!window || process::vedudo_window_id == 0) return false;

    const double s = system.scale(window);
    native::IslandGeometry& g = native::island_geometry();
    g.dpi_scale = static_cast<float>(s);
    // The island measures in logical units and the window system in pixels: a hit width of 184 at
    // scale 1.5 becomes 276.
    const int w = round_px(s * island->get_hit_width());
    const int h = round_px(s * island->get_hit_height());
    const int top = round_px(s * island->get_hit_y());
    const bool expanded = island->get_expanded();
    const QString tab = island->get_active_tab();
    const bool split = expanded && (tab == QLatin1String("clock") || tab == QLatin1String("media"));
    // The constructor connects the signals of these same five menus to wake_hover. A menu added
    // here without its signal would not reach the input region until something else woke the tick.
    const bool popup = island->get_notch_menu_open() || island->get_keep_awake_menu_open() ||
                       island->get_add_city_menu_open() || island->get_remove_timezone_menu_open() ||
                       island->get_shelf_item_menu_open();
    int window_width = g.window_width;
    if (window_width <= 0) window_width = round_px(window->width() * s);

    bool changed = false;
    // The window width takes part because the areas are laid out inside the window: for a 276 px
    // pill, a window growing from 600 to 700 px moves the pill's left edge from 162 to 212.
    if (w != st.last_width || h != st.last_height || top != st.last_top || split != st.last_split ||
        popup != st.last_popup || window_width != st.last_window_width) {
        g.pill_hit_width = w;
        g.pill_hit_height = h;
        g.pill_hit_top = top;
        g.split_hit_areas = split;
        system.set_input_areas(window, native::island_hit_areas({window_width, w, h, top, split, s, popup}));
        st.last_width = w;
        st.last_height = h;
        st.last_top = top;
        st.last_split = split;
        st.last_popup = popup;
        st.last_window_width = window_width;
        changed = true;
    }

    // The pill as drawn: its corners below (and above when it floats).
    const PixelRect drawn{(window_width - w) / 2, top, w, h};
    // Without a pill radius above 0 the border radius is used, capped at half the height so that
    // two corners fit: 30 on a pill 36 high gives 18.
    const double radius = island->get_pill_radius() > 0 ? island->get_pill_radius()
                                                        : std::min(island->get_border_radius(), island->get_hit_height() / 2);
    const int bottom_radius = round_px(radius * s);
    const int top_radius = island->get_pill_shape() == QLatin1String("floating") ? bottom_radius : 0;
    // The "curved" pill flares into the screen's top edge with 12 px fillets.
    const int fillet = island->get_pill_shape() == QLatin1String("curved") ? round_px(12 * s) : 0;
    if (drawn != st.last_drawn || top_radius != st.last_top_radius || bottom_radius != st.last_bottom_radius ||
        fillet != st.last_fillet) {
        system.set_drawn_area(window, drawn, top_radius, bottom_radius, fillet);
        st.last_drawn = drawn;
        st.last_top_radius = top_radius;
        st.last_bottom_radius = bottom_radius;
        st.last_fillet = fillet;
        changed = true;
    }

    const double visible_w = island->get_hit_width();
    // The width is compared unrounded, so an animation step smaller than a pixel still counts as a
    // change and keeps the hover timer running.
    if (s != st.last_logged_scale || visible_w != st.last_logged_width || expanded != st.last_logged_expanded) {
        log_line("[TELEMETRY] scale: " + number_text(s) + ", vis_w: " + number_text(visible_w) +
                 ", vis_h: " + number_text(island->get_hit_height()) + ", is_expanded: " +
                 (expanded ? "true" : "false") + ", window_size: " + std::to_string(round_px(window->width() * s)) +
                 "x" + std::to_string(round_px(window->height() * s)));
        st.last_logged_scale = s;
        st.last_logged_width = visible_w;
        st.last_logged_expanded = expanded;
        changed = true;
    }
    return changed;
}

// Wires timers and signals but starts no timer itself. The window system is held by reference and
// must outlive this object; the island is held by a QPointer and may go first.
IslandRuntime::IslandRuntime(ui::VedudoWindow& island, const IslandStartValues& values,
                             platform::IslandWindowSystem& system, ClockFn clock)
    : island_(&island),
      system_(system),
      animation_(PillGeometry{values.idle_width, values.idle_height, values.border_radius}) {
    placement_.pill_offset_x = values.pill_offset_x;
    placement_.pill_offset_y = values.pill_offset_y;
    placement_.clock = std::move(clock);

    pill_timer_.setInterval(8);
    pill_timer_.setTimerType(Qt::PreciseTimer);
    connect(&pill_timer_, &QTimer::timeout, this, [this] {
        pill_animation_tick(island_.data(), animation_);
        // Stops after the tick that ends the animation; request_pill starts it again.
        if (!animation_.running()) pill_timer_.stop();
    });

    placement_timer_.setInterval(kPlacementMs);
    connect(&placement_timer_, &QTimer::timeout, this, &IslandRuntime::run_placement);
    glance_timer_.setSingleShot(true);
    glance_timer_.setInterval(kGlanceMs);
    glance_timer_.setTimerType(Qt::PreciseTimer);
    connect(&glance_timer_, &QTimer::timeout, this, &IslandRuntime::glance);
    // Without this timer a 120 ms delay that began on a poll would be noticed only by the poll at
    // 150 ms.
    countdown_timer_.setSingleShot(true);
    countdown_timer_.setTimerType(Qt::PreciseTimer);
    connect(&countdown_timer_, &QTimer::timeout, this, &IslandRuntime::run_placement);
    // Each of these is an input of the placement tick. Without the wake, a sleeping tick would
    // keep a window position and hover zone built from old values.
    for (auto signal : {&ui::VedudoWindow::expanded_changed, &ui::VedudoWindow::pill_hovered_changed,
                        &ui::VedudoWindow::auto_hide_changed, &ui::VedudoWindow::hover_enabled_changed,
                        &ui::VedudoWindow::idle_width_changed, &ui::VedudoWindow::idle_height_changed})
        connect(&island, signal, this, &IslandRuntime::wake_placement);

    hover_timer_.setInterval(8);
    connect(&hover_timer_, &QTimer::timeout, this, &IslandRuntime::run_hover);
    connect(&island, &ui::VedudoWindow::hit_rect_changed, this, &IslandRuntime::wake_hover);
    connect(&island, &ui::VedudoWindow::expanded_changed, this, &IslandRuntime::wake_hover);
    connect(&island, &ui::VedudoWindow::active_tab_changed, this, &IslandRuntime::wake_hover);
    connect(&island, &ui::VedudoWindow::pill_radius_changed, this, &IslandRuntime::wake_hover);
    connect(&island, &ui::VedudoWindow::pill_shape_changed, this, &IslandRuntime::wake_hover);
    for (auto signal : {&ui::VedudoWindow::notch_menu_open_changed, &ui::VedudoWindow::keep_awake_menu_open_changed,
                        &ui::VedudoWindow::add_city_menu_open_changed,
                        &ui::VedudoWindow::remove_timezone_menu_open_changed,
                        &ui::VedudoWindow::shelf_item_menu_open_changed})
        connect(&island, signal, this, &IslandRuntime::wake_hover);
}

void IslandRuntime::run_placement() {
    const bool was_found = placement_.window_found;
    vedudo_placement_tick(island_.data(), placement_, system_);
    // True only in the run that finds the window, so the window's signals and the event filter are
    // attached once.
    if (!was_found && placement_.window_found) {
        if (QQuickWindow* w = island_ ? island_->window() : nullptr) {
            connect(w, &QWindow::screenChanged, this, [this](QScreen* screen) {
                watch_screen(screen);
                wake_hover();
                wake_placement();
            });
            for (auto signal :
                 {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
                connect(w, signal, this, &IslandRuntime::wake_placement);
            // screenChanged reports later moves only, so the screen the window is already on is
            // watched by hand.
            watch_screen(w->screen());
            w->installEventFilter(this);
        }
        wake_hover();
    }
    // Comes last because it chooses the pace from the pointer, zone and countdowns that the tick
    // has just stored.
    after_placement_tick();
}

bool IslandRuntime::eventFilter(QObject* watched, QEvent* event) {
    // The pointer crossed into or out of the window's input areas: look now,
    // whatever the poll's pace, so that a countdown starts when it entered.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        run_placement();
        // After the tick, not before: that run may have gone to sleep, and this brings the 50 ms
        // poll back for at least one more look.
        wake_placement();
    }
    return QObject::eventFilter(watched, event);
}

void IslandRuntime::request_pill(bool expand) {
    if (!island_) return;
    retarget_pill(*island_, animation_, expand);
    // A running timer carries on to the new target by itself; starting it again would only put off
    // its next tick.
    if (animation_.running() && !pill_timer_.isActive()) pill_timer_.start();
}

void IslandRuntime::install_handlers() {
    if (!island_) return;
    // Both lambdas capture this object, so it must live for as long as the island can call them.
    island_->on_expand_requested([this] { request_pill(true); });
    island_->on_collapse_requested([this] { request_pill(false); });
}

void IslandRuntime::start() {
    // The hover timer is left out: wake_hover refuses until the window is found, and run_placement
    // calls it then.
    placement_timer_.start();
    if (animation_.running()) pill_timer_.start();
}

void IslandRuntime::after_placement_tick() {
    if (!placement_.window_found || !island_) return;
    // A countdown acts when its delay is over, not on the poll after. One
    // already due has acted in this run (a collapse keeps the island
    // expanded until its animation ends, so it stays due meanwhile).
    const auto left = hover_countdown_left(*island_, placement_, placement_.clock());
    // A countdown already due is not armed: a zero interval would run the tick on every turn of
    // the event loop until the collapse has finished.
    if (left && left->count() > 0) countdown_timer_.start(*left);
    else countdown_timer_.stop();
    // The pointer away from the zone and nothing counting down: sleep until
    // it crosses into the zone.
    const bool pending = hover_countdown_pending(*island_, placement_);
    if (placement_.last_pointer && placement_.zone && !placement_.zone->contains(*placement_.last_pointer) &&
        !pending) {
        sleep_placement();
        return;
    }
    // Still asleep here means that the pointer is back in the zone, cannot be read or has a
    // countdown running; the poll was stopped and has to start again.
    if (asleep_) wake_placement();
    // Twenty equal readings at 50 ms make the second. Two unknown positions also compare equal, so
    // an unreadable pointer leads to the resting pace too.
    if (placement_.last_pointer == previous_pointer_) ++still_ticks_;
    else still_ticks_ = 0;
    previous_pointer_ = placement_.last_pointer;
    // On the island, a still pointer for a second and nothing counting
    // down: rest. Moving pointer devices wake it at once (the pointer
    // watch); a slow poll remains for pointers that report no motion of
    // their own (synthetic input) and for systems without the watch.
    if (placement_timer_.interval() == kPlacementMs && still_ticks_ >= 20 && !pending) {
        // The answer can be ignored here because the slow poll goes on either way; sleep_placement
        // must check it, since it stops the timer.
        system_.watch_pointer(true, [this] { pointer_moved(); });
        placement_timer_.setInterval(kRestingPlacementMs);
    } else if (placement_timer_.interval() != kPlacementMs && still_ticks_ == 0) {
        wake_placement();
    }
}

void IslandRuntime::sleep_placement() {
    still_ticks_ = 0;
    glance_timer_.stop();
    glanced_.reset();
    if (!system_.watch_pointer(true, [this] { pointer_moved(); })) {
        // No motion reports here: look now and then instead.
        placement_timer_.setInterval(kRestingPlacementMs);
        if (!placement_timer_.isActive()) placement_timer_.start();
        return;
    }
    placement_timer_.stop();
    asleep_ = true;
}

void IslandRuntime::pointer_moved() {
    if (!asleep_) {
        // The new position resets the still count in after_placement_tick, which then returns from
        // the resting pace to 50 ms.
        run_placement();
        return;
    }
    // Asleep: the reports pause while the pointer is looked at, so that a
    // mouse reporting a thousand times a second costs one look a frame.
    system_.watch_pointer(false, {});
    glance();
}

void IslandRuntime::glance() {
    if (!asleep_) return;
    const std::optional<platform::PixelPoint> p = system_.pointer_position();
    // An unreadable position ends the sleep as well: the tick cannot tell that the pointer is away
    // and goes back to polling.
    if (!p || !placement_.zone || placement_.zone->contains(*p)) {
        // In the zone: the tick runs and wakes itself.
        run_placement();
        return;
    }
    // The first look after a motion report finds glanced_ empty, so it takes two equal looks in a
    // row to get here.
    if (glanced_ == p) {
        // Still since the last look: back to waiting for motion.
        glanced_.reset();
        system_.watch_pointer(true, [this] { pointer_moved(); });
        return;
    }
    glanced_ = p;
    // Each look sets the next wait from the fresh distance: 400 px away waits 100 ms, then 100 px
    // away waits 25 ms.
    glance_timer_.start(glance_delay(placement_.zone->distance(*p)));
}

void IslandRuntime::wake_placement() {
    asleep_ = false;
    glance_timer_.stop();
    glanced_.reset();
    // Already awake: restarting the timer on each signal would keep pushing its next run back.
    if (placement_timer_.interval() == kPlacementMs && placement_timer_.isActive()) return;
    system_.watch_pointer(false, {});
    still_ticks_ = 0;
    placement_timer_.setInterval(kPlacementMs);
    placement_timer_.start();
}

void IslandRuntime::watch_screen(QScreen* screen) {
    // Without this, each change of screen would add another pair of connections and a screen left
    // behind would still wake the tick. On the first call both are empty and nothing happens.
    disconnect(screen_connection_);
    disconnect(work_area_connection_);
    if (!screen) return;
    screen_connection_ = connect(screen, &QScreen::geometryChanged, this, &IslandRuntime::wake_placement);
    // A panel that starts, ends or changes its size along the top edge.
    work_area_connection_ =
        connect(screen, &QScreen::availableGeometryChanged, this, &IslandRuntime::wake_placement);
}

void IslandRuntime::run_hover() {
    if (!hover_tick(island_.data(), hover_, system_)) hover_timer_.stop();
}

void IslandRuntime::wake_hover() {
    // With the timer already running, the next tick reads the current values anyway, so a burst of
    // signals during an animation costs nothing more.
    if (!placement_.window_found || hover_timer_.isActive()) return;
    hover_timer_.start();
    // The first run at the event loop's next turn rather than a tick later:
    // the input region and shape follow an opening from its first frame.
    QTimer::singleShot(0, this, &IslandRuntime::run_hover);
}

}  // namespace lumox::core
