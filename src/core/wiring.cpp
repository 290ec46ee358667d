/*
 * Connects what the user does in the island and the settings window to the functions that carry it
 * out. The lambdas run long after the install call has returned, so they capture copies of the
 * wiring's members and never the wiring itself. Windows are held through weak handles, which turn
 * null when the window is destroyed. Installing the settings window's handlers also fills its
 * calendar page once, from a services snapshot.
 */
#include "core/wiring.h"

#include <string>

#include "core/calendar_connection_actions.h"
#include "core/clock_tick.h"
#include "core/clock_widget_actions.h"
#include "core/hotkey_actions.h"
#include "core/island_freeze.h"
#include "core/island_keyboard.h"
#include "core/keep_awake_actions.h"
#include "core/media_actions.h"
#include "core/quick_screenshot.h"
#include "core/setting_handlers.h"
#include "core/settings_search.h"
#include "core/settings_window_frame.h"
#include "core/settings_window_actions.h"
#include "core/shelf_actions.h"
#include "core/sound_actions.h"
#include "core/sounds.h"
#include "core/tab_switch.h"
#include "core/update_check_actions.h"
#include "native/hotkey_ids.h"
#include "services/media.h"
#include "services/shelf.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/log.h"

namespace lumox::core {


void install_settings_window_handlers(ui::SettingsWindow& w, const Wiring& wiring) {
    const QPointer<ui::SettingsWindow> settings = wiring.settings;
    // The pointer is read from the weak handle at the moment of the call, so a window destroyed in
    // the meantime arrives as null and not as a dangling pointer.
    w.on_select_clock_widget([settings](int index) { on_select_clock_widget(settings.data(), index); });
    w.on_remove_clock_at(
        [removal = ClockWidgetRemoval{settings, wiring.widget_manager, wiring.update_widget_lifecycles}](int index) {
            remove_clock_at(removal, index);
        });
    SettingHandlerState keys{wiring.island, settings, wiring.pill_animation, wiring.update_widget_lifecycles,
                             wiring.register_hotkeys};
    // Set before the three setting handlers below are installed: each captures its own copy of
    // `keys`, so a callback assigned after them would be missing from those copies.
    keys.calendar_address_saved = [context = wiring.context, settings] {
        refresh_calendar_now(context, settings, default_calendar_connection_services());
    };
    w.on_int_setting_changed([keys](const QString& key, int value) { on_int_setting_changed(keys, key, value); });
    w.on_bool_setting_changed([keys](const QString& key, bool value) { on_bool_setting_changed(keys, key, value); });
    w.on_string_setting_changed(
        [keys](const QString& key, const QString& value) { on_string_setting_changed(keys, key, value); });
    w.on_preview_sound([](const QString& id) { preview_sound(id.toStdString()); });
    w.on_upload_sound([settings, chooser = wiring.file_chooser](const QString& id) {
        on_upload_sound(settings, id, chooser);
    });
    w.on_reset_sound([settings](const QString& id) { on_reset_sound(settings.data(), id); });
    // Unlike the other handlers of this window, this one returns a value, which tells the window
    // how to answer the close request.
    w.on_close_requested([settings] { return on_settings_close_requested(settings); });
    w.on_close_window([settings, end = wiring.end_shortcut_recording] { on_close_window(settings.data(), end); });
    w.on_minimize_window([settings] { on_minimize_window(settings.data()); });
    w.on_maximize_window([settings] { on_maximize_window(settings.data()); });
    w.on_start_window_drag([settings] { on_start_window_drag(settings.data()); });

    // Needs a non-null services pointer. The snapshot is taken once, while installing, so a
    // connection that changes later does not reach the page through these lines.
    const services::ServicesSnapshot snapshot = services::snapshot_services(*wiring.context.services);
    w.set_calendar_connected(snapshot.calendar.connected);
    w.set_calendar_account(QString::fromStdString(snapshot.calendar.account_label));
    w.set_calendar_status(QString());

    // One set of calendar services is made here and copied into the three handlers below, while a
    // saved calendar address makes its own set each time.
    const CalendarConnectionServices calendar = default_calendar_connection_services();
    const services::AppContext context = wiring.context;
    w.on_connect_calendar([context, settings, calendar] { on_connect_calendar_settings(context, settings, calendar); });
    w.on_disconnect_calendar([context, settings, calendar] { on_disconnect_calendar(context, settings, calendar); });
    w.on_toggle_google_calendar([context, settings, calendar](const QString& id) {
        toggle_google_calendar(context, settings, id, calendar);
    });
    w.on_check_for_updates([settings] { on_check_for_updates(settings); });
    w.on_open_url([](const QString& address) { on_open_url(address); });
    w.on_search_settings([settings](const QString& query) { on_search_settings(settings.data(), query); });
}

void install_island_calendar_handlers(ui::VedudoWindow& v, const Wiring& wiring) {
    // The choice is made once, at installation. A strip made here starts from today's local date
    // and is not written back to the wiring, so other holders of the wiring do not see it.
    install_calendar_card_handlers(v, wiring.island,
                                   wiring.calendar_strip ? wiring.calendar_strip : make_calendar_strip(local_today()));
}

// The lambdas written here do not capture `v`; they reach the island through the weak handle, so
// `wiring.island` has to refer to this same window for them to act on it.
void install_island_handlers(ui::VedudoWindow& v, const Wiring& wiring) {
    const QPointer<ui::VedudoWindow> island = wiring.island;
    const QPointer<ui::SettingsWindow> settings = wiring.settings;
    const std::function<void(bool)> request_pill = wiring.request_pill;
    const auto media = wiring.context.media.state;

    // Both tests matter: the first stops a request from a window that is gone, the second avoids
    // calling an empty std::function, which would throw.
    v.on_expand_requested([island, request_pill] {
        if (island && request_pill) request_pill(true);
    });
    v.on_collapse_requested([island, request_pill] {
        if (island && request_pill) request_pill(false);
    });
    // The collapsed pill pressed by a screen reader or from the keyboard
    // opens the island as its toggle hotkey does.
    v.on_open_from_keyboard([island] {
        // The hotkey action is a toggle, so without the test for the collapsed state a press on an
        // island that is already open would close it.
        if (island && !island->get_expanded()) run_hotkey_action(island.data(), native::hotkey::kToggleLumox);
    });
    install_tab_handler(v);
    // Without a media state no media handlers are installed at all, so the functions behind them
    // need not deal with a null one.
    if (media) install_media_handlers(v, media, wiring.now_playing);
    v.on_open_settings([settings, island, request_pill, make = wiring.make_settings_window] {
        if (make) make();
        // The callback collapses the pill through the same request as a collapse from the island,
        // and ignores the window it is handed. Without a pill request the pill stays as it is.
        on_open_settings(settings, island, [request_pill](ui::VedudoWindow&) {
            if (request_pill) request_pill(false);
        });
    });
    install_keep_awake_handlers(
        v, std::make_shared<KeepAwakeActions>(wiring.context.keep_awake.state, wiring.context.services));
    // The keyboard follows what is open on the island (the timer editor among
    // them), so the clock actions need not hand it over themselves.
    follow_island_keyboard(v, wiring.set_island_focusable);
    auto clock = std::make_shared<ClockActions>(wiring.context.timer.state,
                                                [](std::string_view id) { play_sound(id); });
    // Set before the handlers are installed, so that even the first clock command finds its
    // listener in place.
    clock->set_on_change(wiring.clock_changed);
    install_clock_handlers(v, clock);
    v.on_quick_screenshot([] { on_quick_screenshot(); });
    v.on_connect_calendar([context = wiring.context, island, settings] {
        on_connect_calendar(context, island, settings, default_calendar_connection_services());
    });
    v.on_freeze_toggle([settings, island] { on_freeze_toggle(settings.data(), island.data()); });
    v.on_shelf_open_file([](const QString& path) { on_shelf_open_file(path); });
    v.on_shelf_reveal([](const QString& path) { on_shelf_reveal(path); });
    v.on_shelf_copy_path([](const QString& path) { on_shelf_copy_path(path); });
    // Removing and clearing change the shelf's state, so they are installed only when there is
    // one; the three handlers above need just a path and are installed regardless.
    if (const auto shelf = wiring.context.shelf.state) {
        v.on_shelf_remove_item([shelf, island](const QString& id) {
            on_shelf_remove_item(*shelf, id);
            // Runs after the removal, so the island is filled from the shortened shelf; in the
            // other order it would go on showing the removed item.
            show_shelf(island.data(), *shelf);
        });
        v.on_shelf_clear([shelf, island] {
            on_shelf_clear(*shelf);
            show_shelf(island.data(), *shelf);
        });
    }
    v.on_share_file([](const QString& path, const QString& provider) { on_share_file(path, provider); });
    v.on_share_provider_cycle([island, settings] { on_share_provider_cycle(island.data(), settings.data()); });
}

}  // namespace lumox::core
