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
#include "platform/file_chooser.h"
#include "services/app_context.h"
#include "settings/settings.h"
#include "ui/fwd.h"

namespace lumox::core {

struct PillAnimation;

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
    // The island's pill animation (the pill sliders change its idle size).
    PillAnimation* pill_animation = nullptr;
    // Brings the desktop widget windows in line with the settings (after a
    // widget key); nothing while unset.
    std::function<void()> update_widget_lifecycles;
    // Makes the settings window if start-up has not made it yet, before the
    // island's settings button or hotkey opens it; nothing while unset.
    std::function<void()> make_settings_window;
    // Registers the global hotkeys again from the settings (after a shortcut
    // key); nothing while unset.
    std::function<void(const settings::LumoxSettings&)> register_hotkeys;
    // Ends a running shortcut recording (the window's close callback);
    // nothing while unset.
    std::function<void()> end_shortcut_recording;
    // The desktop widget windows (shared with main_tick). Removing a clock
    // widget from the Widget Studio first takes its window out with
    // widget_manager->remove_clock_window(index), then runs
    // update_widget_lifecycles. May be empty (tests).
    std::shared_ptr<native::WidgetManager> widget_manager;
    // The desktop's file dialog for the Sounds page's uploads; an upload
    // without one logs a failed dialog.
    std::shared_ptr<platform::FileChooser> file_chooser;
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
