#pragma once
// The handlers installed on the callbacks of the island and the settings
// window at start-up, in the documented order. Each holds what the wiring
// gives it (a context copy, weak window handles, shared UI-thread states);
// a handler with a weak handle does nothing once its window is gone.
#include <QPointer>
#include <memory>

#include <functional>

#include "core/calendar_card.h"
#include "core/main_tick.h"
#include "native/widget_manager.h"
#include "services/app_context.h"

namespace lumox::ui {
class SettingsWindow;
class VedudoWindow;
}  // namespace lumox::ui

namespace lumox::core {

struct Wiring {
    services::AppContext context;
    QPointer<ui::VedudoWindow> island;
    QPointer<ui::SettingsWindow> settings;
    // Expands (true) or collapses (false) the pill.
    std::function<void(bool)> request_pill;
    // Shared with main_tick: the now-playing state the media buttons hold.
    std::shared_ptr<NowPlayingState> now_playing;
    // Lets the island window take keyboard focus (true) or never (false).
    std::function<void(bool)> set_island_focusable;
    // Told after each countdown or stopwatch command (wakes the 30 ms tick).
    std::function<void()> clock_changed;
    // Shared with main_tick: the calendar card's day strip.
    std::shared_ptr<SharedCalendarStrip> calendar_strip;
    // The desktop widget windows (shared with main_tick). refresh_widgets
    // brings them in line with the widgets section of the current settings
    // (the manager's update_widget_lifecycles): every handler that changes a
    // widget setting runs it after the write. Removing a clock widget from
    // the Widget Studio first takes its window out with
    // widget_manager->remove_clock_window(index). Both may be empty (tests).
    std::shared_ptr<native::WidgetManager> widget_manager;
    std::function<void()> refresh_widgets;
};

// The settings window's handlers (its close request among them; the
// shortcut handlers are install_shortcut_handlers'). After the
// close request's handler and before the calendar connection's, the Live
// Calendar page gets the connection flag and account of a fresh snapshot and
// an empty status.
void install_settings_window_handlers(ui::SettingsWindow& window, const Wiring& wiring);

// The island's five calendar-card handlers, on the wiring's strip state (a
// fresh one when it has none).
void install_island_calendar_handlers(ui::VedudoWindow& island, const Wiring& wiring);

// The island's remaining handlers.
void install_island_handlers(ui::VedudoWindow& island, const Wiring& wiring);

}  // namespace lumox::core
