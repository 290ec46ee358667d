/*
 * Keeps the clock and generic widget windows on the desktop in step with the stored settings.
 * update_widget_lifecycles is the central pass: it saves clock positions, loads the settings,
 * drops surplus windows, creates missing ones and refreshes those that stay. Clock windows live in
 * a list and are known by their place in it, generic ones in a map under their instance id. A new
 * window is filled, created natively, placed, shown and styled in that order, and only then
 * stored. Drags and menu requests come back through callbacks installed at creation.
 */
#include "native/widget_manager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>

#include "native/widget_clock_texts.h"
#include "native/no_activation.h"
#include "native/widget_drag.h"
#include "native/widget_position_save.h"
#include "settings/clock_instances.h"
#include "ui/widget_kinds.h"
#include "settings/store.h"
#include "util/color.h"
#include "util/log.h"
#include "util/numbers.h"
#include "util/qt_text.h"
#include "util/text.h"

namespace lumox::native {

namespace {

const char* flag(bool v) { return v ? "true" : "false"; }

using util::q;

// The index counts from 0, so the first window is "Lumox Clock Widget 0". Updates write the title
// again, so it follows the window when a removal moves it down the list.
std::string clock_title(std::size_t index) { return "Lumox Clock Widget " + std::to_string(index); }

// The looks of clock widget window i (its texts are the tick's).
void write_clock_looks(ui::StatsWidgetWindow& w, const settings::WidgetSettings& widgets, std::size_t index) {
    // The radius stored in the window here is read back when its outline is cut, so the looks have
    // to be written before cut_to_card runs.
    const settings::ClockInstanceSettings instance = settings::clock_instance_or_default(widgets, index);
    w.set_window_title(q(clock_title(index)));
    w.set_size_name(q(instance.size));
    w.set_background_opacity(instance.opacity);
    w.set_locked(widgets.locked);
    w.set_text_color(QColor::fromRgba(parse_hex_color(instance.cpu_color).argb()));
    w.set_corner_radius(saturating_int(instance.border_radius));
}

// A widget is never minimised: when a window manager iconifies it (a
// "minimise all", a pager, a taskbar that lists it anyway) it comes back at
// once. Queued, so the window system has finished its own state change.
void keep_restored(QWindow* window) {
    // The window is also the connection's context object, so the connection ends with it and the
    // captured pointer is not used after the window is destroyed. Visibility is read when the
    // queued call runs, not when the state changed.
    QObject::connect(
        window, &QWindow::windowStateChanged, window,
        [window](Qt::WindowState state) {
            // A hidden widget (removed, closed) stays hidden.
            if (state != Qt::WindowMinimized || !window->isVisible()) return;
            log_line("[WIDGET-LOG] WM_SIZE SIZE_MINIMIZED detected \u2014 restoring widget window");
            window->showNormal();
        },
        Qt::QueuedConnection);
}

// A new window's native window, made without showing it, so that it can be
// put at its place first: shown before it is placed, a widget appears at the
// monitor's corner and jumps.
void create_unshown(QWindow* window) {
    if (window) window->create();
}

// Shows a new, placed window, then makes it a desktop widget: click-through
// as the settings say (before it is shown, so it never takes a click it
// should not), below the others, out of the taskbar and pager, never
// minimised.
// The card's corners, for the window's outline where nothing blends them.
void cut_to_card(QWindow* window, double radius, platform::WidgetWindowSystem& system) {
    // The radius is in logical pixels and the outline in physical ones: 22 at a scale of 1.5 gives
    // 33. A negative radius counts as 0, a square corner.
    if (window) system.set_corner_radius(window, round_px(std::max(radius, 0.0) * system.scale(window)));
}

// GenericWidgetWindow.qml's card.
constexpr double kGenericWidgetRadius = 22;

// Expects a window that already has its content and its place. Click-through and preparation come
// before the show, while style, outline and the minimise watch follow it and are skipped when
// there is no native window.
template <class Window>
void show_as_widget(Window& window, const char* type, bool click_through, double radius,
                    platform::WidgetWindowSystem& system) {
    system.set_click_through(window.window(), click_through);
    system.prepare_widget(window.window());
    show_without_activation(window.window());
    log_line(std::string("[LIFECYCLE-LOG] show: calling show() on ") + type + ", ID = " + std::to_string(window.id));
    window.show();
    if (QWindow* native = window.window()) {
        log_line("[WIDGET-DEBUG] setup_widget_window invoked on HWND: HWND(" +
                 hex_text(static_cast<std::uintptr_t>(native->winId())) + ")");
        system.style_widget(native);
        cut_to_card(native, radius, system);
        keep_restored(native);
    }
}

}  // namespace

// Clock and generic windows draw from the same counter, which starts at 1, so an id names one
// window of either kind for the life of the process.
std::uint64_t next_widget_window_id() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}

// The token is shared between the window's record and the handlers installed on its UI, so this is
// logged when the last holder lets go, which can be later than the window's removal from the
// manager.
WidgetLifecycleToken::~WidgetLifecycleToken() {
    log_line("[LIFECYCLE-LOG] destruction: " + name_ + " ID = " + std::to_string(id_) +
             " has been dropped (its UI component was dropped)");
}

// Either of the two switches asks for clock windows. The count is cut to whole windows: 2.7 gives
// 2 and 0.5 gives 0.
std::size_t wanted_clock_windows(const settings::WidgetSettings& widgets) {
    const bool wanted = widgets.enabled && (widgets.stats_enabled || widgets.clock_enabled);
    // Written as a negated comparison so that a NaN count also gives 0.
    if (!wanted || !(widgets.clock_count > 0)) return 0;
    const double whole = std::trunc(widgets.clock_count);
    // Compared as a double before the cast, since converting a value too large for size_t would be
    // undefined.
    return whole >= static_cast<double>(settings::kMaxClockWidgets) ? settings::kMaxClockWidgets
                                                                    : static_cast<std::size_t>(whole);
}

double generic_widget_opacity(const settings::WidgetInstanceSettings& instance,
                              const settings::WidgetSettings& widgets) {
    // The instance's own value is a percentage held between 10 and 100: 5 gives 0.1 and 250 gives
    // 1.0. Zero or less means the instance sets none, and the common opacity applies.
    if (instance.opacity > 0) return std::clamp(instance.opacity, 10, 100) / 100.0;
    return widgets.opacity;
}

WidgetManager::WidgetManager(std::shared_ptr<WidgetWindowFactory> factory,
                             std::shared_ptr<platform::WidgetWindowSystem> system)
    : factory_(std::move(factory)), system_(std::move(system)) {}

void WidgetManager::on_menu_request(std::function<void(const WidgetMenuRequest&)> handler) {
    menu_handler_ = std::move(handler);
}

void WidgetManager::save_clock_positions() { save_current_widget_position_if_active(clock_windows_, *system_); }

bool WidgetManager::remove_clock_window(std::size_t index) {
    if (index >= clock_windows_.size()) return false;
    // This copy keeps the window alive past the erase, so it can be hidden once it is out of the
    // list. The windows behind it move down by one index.
    std::shared_ptr<ClockWidgetWindow> window = clock_windows_[index];
    clock_windows_.erase(clock_windows_.begin() + static_cast<std::ptrdiff_t>(index));
    window->hide();
    return true;
}

void WidgetManager::request_menu(QWindow* window, WidgetMenuRequest request) const {
    // A window that has gone or has no native window yet opens no menu.
    if (!window || !window->handle() || !menu_handler_) return;
    // Filled in here, after the checks, so the handler is called only with a window that exists
    // and has a native handle.
    request.window = window;
    menu_handler_(request);
}

void WidgetManager::follow_island(std::function<std::optional<PixelRect>()> island_monitor) {
    island_monitor_ = std::move(island_monitor);
}

void WidgetManager::place_clock(QWindow* window, const settings::WidgetSettings& widgets, std::size_t index) {
    // Clock positions are measured from the right edge, generic ones from the left. Only clocks
    // can report that they stand at their default place, which lets them follow the island's
    // monitor.
    place(window, clock_widget_position(widgets, index), WidgetEdge::right, "position_widget_window (right-aligned)",
          clock_widget_at_default_place(widgets, index));
}

void WidgetManager::place(QWindow* window, WidgetPosition position, WidgetEdge edge, const char* label,
                          bool at_default_place) {
    // Without a native window there is no size to work with, so create_unshown has to come before
    // the first placing.
    if (!window || !window->handle()) return;
    const std::optional<PixelRect> rect = system_->window_rect(window);
    if (!rect) return;
    // The island's monitor is asked for only at the default place; a widget with a position of its
    // own is not tied to the island.
    const std::optional<PixelRect> island =
        at_default_place && island_monitor_ ? island_monitor_() : std::optional<PixelRect>{};
    const PixelRect monitor =
        widget_home_monitor(system_->monitor_rect(window).value_or(PixelRect{}), island, at_default_place);
    const PixelPoint origin = widget_origin(monitor, rect->width, rect->height, position, system_->scale(window), edge);
    log_line(std::string("[LIFECYCLE-LOG] ") + label + ": HWND: HWND(" +
             hex_text(static_cast<std::uintptr_t>(window->winId())) + "), target (pos_x: " +
             number_text(position.x) + ", pos_y: " + number_text(position.y) + "), physical (x: " +
             std::to_string(origin.x) + ", y: " + std::to_string(origin.y) + ", w: " + std::to_string(rect->width) +
             ", h: " + std::to_string(rect->height) + ")");
    // Updates place every widget again, so a window already at its target is left alone.
    if (rect->x != origin.x || rect->y != origin.y) system_->move_widget(window, origin);
}

void WidgetManager::install_clock_menu(ClockWidgetWindow& window, std::size_t index) {
    // The index is fixed in the handler, so update_clock_window installs it anew after removals
    // have shifted the list. The guarded pointer turns null once the window is destroyed, and
    // request_menu then does nothing.
    window.state().on_menu_request([this, w = QPointer<QWindow>(window.window()), index, token = window.token] {
        request_menu(w.data(), {ui::kClockWidgetKind, index, {}});
    });
}

// The index has to equal the list's current size, because the window is appended at the end and
// later found by that place.
void WidgetManager::create_clock_window(const settings::WidgetSettings& widgets, std::size_t index) {
    std::shared_ptr<ClockWidgetWindow> window = factory_->create_clock_window();
    window->id = next_widget_window_id();
    log_line("[LIFECYCLE-LOG] creation: StatsWidgetWindow (Clock Widget " + std::to_string(index) +
             ") created with ID = " + std::to_string(window->id));
    window->token = std::make_shared<WidgetLifecycleToken>("Clock Widget " + std::to_string(index), window->id);

    ui::StatsWidgetWindow& w = window->state();
    write_clock_looks(w, widgets, index);
    // The texts are written once here so that the window does not first appear without a time;
    // afterwards the tick keeps them current.
    const ClockWidgetTexts texts =
        clock_widget_texts(settings::clock_instance_or_default(widgets, index), local_civil_time(unix_now()));
    w.set_time_text(q(texts.time));
    w.set_ampm_text(q(texts.ampm));
    w.set_date_text(q(texts.date));

    // The drag saves where the window went; the window's index is looked up
    // at the end, since removals before it move it down.
    if (QWindow* native = window->window()) {
        // Held weakly, because the drag belongs to the native window and a strong pointer would
        // let the window's own callback keep its record alive.
        std::weak_ptr<ClockWidgetWindow> weak = window;
        auto* drag = new WidgetDrag(native, [this, weak] {
            const std::shared_ptr<ClockWidgetWindow> moved = weak.lock();
            if (!moved) return;
            moved->moved_by_user = true;
            const auto at = std::find(clock_windows_.begin(), clock_windows_.end(), moved);
            // A window taken off the list during the drag has no index any more, so nothing is
            // saved for it.
            if (at == clock_windows_.end()) return;
            save_clock_base_position(moved->window(), static_cast<int>(at - clock_windows_.begin()), *system_);
            save_clock_positions();
        });
        w.on_drag_start([drag, token = window->token] { drag->begin(); });
    }
    install_clock_menu(*window, index);
    // Placing needs the native window, and showing needs the final place, so these three steps
    // cannot change order.
    create_unshown(window->window());
    place_clock(window->window(), widgets, index);
    show_as_widget(*window, "StatsWidgetWindow", widgets.click_through, w.get_corner_radius(), *system_);
    log_line("[LIFECYCLE-LOG] manager insertion: StatsWidgetWindow, ID = " + std::to_string(window->id) +
             " pushed into stats_guard");
    clock_windows_.push_back(std::move(window));
}

void WidgetManager::place_clock_window(std::size_t index) {
    if (index >= clock_windows_.size()) return;
    // Loads the settings itself, so the window goes where they say now rather than where the last
    // update put it.
    place_clock(clock_windows_[index]->window(), settings::load_settings().widgets, index);
}

void WidgetManager::update_clock_window(const settings::WidgetSettings& widgets, std::size_t index) {
    // The index is not checked here; the caller keeps it below the list's size.
    ClockWidgetWindow& window = *clock_windows_[index];
    write_clock_looks(window.state(), widgets, index);
    // A window not yet shown gets its first outline in show_as_widget.
    if (window.shown()) cut_to_card(window.window(), window.state().get_corner_radius(), *system_);
    system_->set_click_through(window.window(), widgets.click_through);
    install_clock_menu(window, index);
    place_clock(window.window(), widgets, index);
}

void WidgetManager::update_generic_window(GenericWidgetWindow& window, const settings::WidgetSettings& widgets,
                                          const settings::WidgetInstanceSettings& entry) {
    ui::GenericWidgetWindow& w = window.state();
    // A blank title or type is replaced, so the card has text to show and a type to go by.
    w.set_widget_title(q(is_blank(entry.title) ? "Widget" : entry.title));
    w.set_widget_type(q(is_blank(entry.type) ? "widget" : entry.type));
    w.set_background_opacity(generic_widget_opacity(entry, widgets));
    // The common lock holds for all generic widgets; an entry's own lock can add to it but not
    // lift it.
    w.set_locked(widgets.locked || entry.locked);
}

void WidgetManager::create_generic_window(const settings::WidgetSettings& widgets,
                                          const settings::WidgetInstanceSettings& entry) {
    std::shared_ptr<GenericWidgetWindow> window = factory_->create_generic_window();
    window->id = next_widget_window_id();
    log_line("[LIFECYCLE-LOG] creation: GenericWidgetWindow created with ID = " + std::to_string(window->id) +
             " for instance_id = " + entry.id);
    window->token = std::make_shared<WidgetLifecycleToken>("Generic Widget " + entry.id, window->id);
    // Written before the window is shown, so the card appears with its title, opacity and lock
    // already set.
    update_generic_window(*window, widgets, entry);
    ui::GenericWidgetWindow& w = window->state();
    w.set_widget_id(q(entry.id));

    if (QWindow* native = window->window()) {
        // The position is saved under the instance id, which does not shift when other widgets go,
        // so unlike for clocks no lookup is needed at the end of the drag.
        auto* drag = new WidgetDrag(native, [this, w = QPointer<QWindow>(native), id = entry.id] {
            save_generic_widget_position(w.data(), id, *system_);
        });
        w.on_drag_start([drag, token = window->token] { drag->begin(); });
    }
    w.on_menu_request([this, native = QPointer<QWindow>(window->window()), id = entry.id, token = window->token] {
        // A generic widget is named by its id and carries no index; a clock request carries the
        // clock kind together with its index.
        request_menu(native.data(), {id, std::nullopt, {}});
    });
    create_unshown(window->window());
    place(window->window(), {static_cast<double>(entry.x), static_cast<double>(entry.y)}, WidgetEdge::left,
          "position_widget_window_from_left");
    show_as_widget(*window, "GenericWidgetWindow", widgets.click_through, kGenericWidgetRadius, *system_);
    log_line("[LIFECYCLE-LOG] manager insertion: GenericWidgetWindow, ID = " + std::to_string(window->id) +
             " inserted into widgets_guard");
    // Stored last, under the id by which later updates find the window again instead of creating a
    // second one.
    generic_windows_[entry.id] = std::move(window);
}

void WidgetManager::update_widget_lifecycles() {
    // Nothing a run calls comes back here; a nested run would change the
    // lists under the outer one.
    if (updating_) {
        log_error("[WIDGET-ERROR] update_widget_lifecycles called during an update; skipped");
        return;
    }
    updating_ = true;

    // In this order: where moved clock widgets stand, before they are
    // placed again.
    save_clock_positions();

    // The settings of now.
    const settings::WidgetSettings widgets = settings::load_settings().widgets;
    const bool should_stats = widgets.enabled && (widgets.stats_enabled || widgets.clock_enabled);
    log_line(std::string("[WIDGET-DEBUG] update_widget_lifecycles: enabled=") + flag(widgets.enabled) +
             ", stats_enabled=" + flag(widgets.stats_enabled) + ", clock_enabled=" + flag(widgets.clock_enabled) +
             " => should_stats=" + flag(should_stats));

    // Clock widgets: surplus ones from the end, missing ones
    // appended, then every one brought up to date.
    const std::size_t wanted = wanted_clock_windows(widgets);
    // A fraction above the cap is merely cut off, so this is logged only from one whole widget too
    // many.
    if (should_stats && widgets.clock_count >= static_cast<double>(settings::kMaxClockWidgets + 1))
        log_line("[WIDGET-DEBUG] update_widget_lifecycles: clock_count " + number_text(widgets.clock_count) +
                 " capped at " + std::to_string(settings::kMaxClockWidgets) + " clock widgets");
    while (clock_windows_.size() > wanted) {
        // Taken out of the list before it is hidden, so the list never holds a window that is on
        // its way out. With three windows and one wanted, index 2 goes first, then index 1.
        std::shared_ptr<ClockWidgetWindow> last = std::move(clock_windows_.back());
        clock_windows_.pop_back();
        log_line("[LIFECYCLE-LOG] remove/hide: popping Clock Widget instance from manager");
        last->hide();
    }
    while (clock_windows_.size() < wanted) create_clock_window(widgets, clock_windows_.size());
    // Windows created just above pass through here too; their place is already right, so they are
    // normally not moved again.
    for (std::size_t i = 0; i < clock_windows_.size(); ++i) update_clock_window(widgets, i);

    // Generic widgets whose instance is no longer visible (or lies beyond
    // the first kMaxGenericWidgets: each is a window on the desktop).
    std::map<std::string, bool> wanted_ids;
    std::size_t asked = 0;
    if (widgets.enabled)
        for (const auto& entry : widgets.instances) {
            // An instance without an id gets no window, since the id is its key, and an id that
            // already has a place does not use up another one under the cap.
            if (!entry.visible || entry.id.empty() || wanted_ids.count(entry.id)) continue;
            ++asked;
            if (wanted_ids.size() < kMaxGenericWidgets) wanted_ids[entry.id] = true;
        }
    if (asked > kMaxGenericWidgets)
        log_line("[WIDGET-DEBUG] update_widget_lifecycles: " + std::to_string(asked) + " widgets capped at " +
                 std::to_string(kMaxGenericWidgets));
    // With widgets switched off no id is wanted, so this loop removes every generic window.
    for (auto it = generic_windows_.begin(); it != generic_windows_.end();) {
        if (wanted_ids.count(it->first)) {
            ++it;
            continue;
        }
        log_line("[LIFECYCLE-LOG] remove/hide: removing GenericWidgetWindow (ID = " + it->first + ") from manager");
        // Moved out of the map first, so the window outlives the erase and can still be hidden.
        // The erase returns the next entry, which keeps the iterator valid.
        std::shared_ptr<GenericWidgetWindow> gone = std::move(it->second);
        it = generic_windows_.erase(it);
        gone->hide();
    }

    // Every visible instance, in list order: updated or created.
    if (widgets.enabled) {
        for (const auto& entry : widgets.instances) {
            // Checked against the wanted ids again, so that instances beyond the cap are not
            // created here.
            if (!entry.visible || !wanted_ids.count(entry.id)) continue;
            auto it = generic_windows_.find(entry.id);
            if (it == generic_windows_.end()) {
                create_generic_window(widgets, entry);
                // A new window was already filled and placed during its creation.
                continue;
            }
            GenericWidgetWindow& window = *it->second;
            update_generic_window(window, widgets, entry);
            system_->set_click_through(window.window(), widgets.click_through || entry.locked);
            place(window.window(), {static_cast<double>(entry.x), static_cast<double>(entry.y)}, WidgetEdge::left,
                  "position_widget_window_from_left");
        }
    }
    updating_ = false;
}

}  // namespace lumox::native
