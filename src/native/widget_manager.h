#pragma once
// The desktop widget windows: clock widgets ("Lumox Clock Widget <i>", one
// per clock index below clock_count, at most five) and generic widgets
// ("Lumox Generic Widget - <id>", one per visible instance). The manager owns
// the open windows between runs; update_widget_lifecycles brings them in
// line with the widgets section of the current settings: surplus windows are
// hidden and released, missing ones created and shown, every window gets the
// current settings and its place.
//
// Callers: start-up (once), every handler that changes a widget setting, and
// the widget context menu's commands. UI thread only; a run never calls back
// into the manager.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/widget_placement.h"
#include "native/widget_window.h"
#include "platform/widget_window.h"
#include "settings/settings.h"

namespace lumox::native {

// A right press on a widget window: what its context menu acts on.
struct WidgetMenuRequest {
    std::string kind;                        // ui::kClockWidgetKind for a clock widget, else the instance id
    std::optional<std::size_t> clock_index;  // the clock widget's index
    QPointer<QWindow> window;                // owner of the menu
};

// The number of clock widget windows the section asks for: the whole part
// of clock_count while the widgets and the clock (or stats) widgets are
// switched on, at most kMaxClockWidgets; 0 otherwise (NaN and negative
// counts included).
std::size_t wanted_clock_windows(const settings::WidgetSettings& widgets);

// The most generic widget windows (visible instances with an id, the first
// ones in list order); the rest of a hand-edited list is left out.
inline constexpr std::size_t kMaxGenericWidgets = 16;

// The opacity fraction of a generic widget: its percent clamped to 10..100,
// or the section's fraction when the percent is 0 or less.
double generic_widget_opacity(const settings::WidgetInstanceSettings& instance, const settings::WidgetSettings& widgets);

class WidgetManager {
public:
    WidgetManager(std::shared_ptr<WidgetWindowFactory> factory, std::shared_ptr<platform::WidgetWindowSystem> system);
    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;

    // Right presses on the widget windows (the context menu). Without a
    // handler a right press does nothing.
    void on_menu_request(std::function<void(const WidgetMenuRequest&)> handler);

    // The whole monitor the island stands on (none while unknown): clock
    // widgets at their default place stand on it. Callers run
    // update_widget_lifecycles when the island changes monitor.
    void follow_island(std::function<std::optional<PixelRect>()> island_monitor);

    // Saves the positions of moved clock widgets, then creates, updates and
    // removes the windows to match the current settings.
    void update_widget_lifecycles();

    // Takes clock widget window `index` out of the list (the later ones move
    // down one place) and hides it; false when there is no such window.
    // Callers then change the settings and run update_widget_lifecycles.
    bool remove_clock_window(std::size_t index);

    // Places clock widget window `index` where the current settings put it.
    void place_clock_window(std::size_t index);

    // Writes where every open clock widget window stands into its clock
    // instance when that differs from the stored position.
    void save_clock_positions();

    const std::vector<std::shared_ptr<ClockWidgetWindow>>& clock_windows() const { return clock_windows_; }
    const std::map<std::string, std::shared_ptr<GenericWidgetWindow>>& generic_windows() const {
        return generic_windows_;
    }
    platform::WidgetWindowSystem& window_system() const { return *system_; }

private:
    std::shared_ptr<WidgetWindowFactory> factory_;
    std::shared_ptr<platform::WidgetWindowSystem> system_;
    std::function<void(const WidgetMenuRequest&)> menu_handler_;
    std::function<std::optional<PixelRect>()> island_monitor_;
    std::vector<std::shared_ptr<ClockWidgetWindow>> clock_windows_;
    std::map<std::string, std::shared_ptr<GenericWidgetWindow>> generic_windows_;
    bool updating_ = false;

    void create_clock_window(const settings::WidgetSettings& widgets, std::size_t index);
    void update_clock_window(const settings::WidgetSettings& widgets, std::size_t index);
    void install_clock_menu(ClockWidgetWindow& window, std::size_t index);
    void create_generic_window(const settings::WidgetSettings& widgets, const settings::WidgetInstanceSettings& entry);
    void update_generic_window(GenericWidgetWindow& window, const settings::WidgetSettings& widgets,
                               const settings::WidgetInstanceSettings& entry);
    void place(QWindow* window, WidgetPosition position, WidgetEdge edge, const char* label,
               bool at_default_place = false);
    void place_clock(QWindow* window, const settings::WidgetSettings& widgets, std::size_t index);
    void request_menu(QWindow* window, WidgetMenuRequest request) const;
};

}  // namespace lumox::native
