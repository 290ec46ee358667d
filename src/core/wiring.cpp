#include "core/wiring.h"

#include <string>

#include "core/settings_window_actions.h"
#include "core/media_actions.h"
#include "core/sounds.h"
#include "core/tab_switch.h"
#include "services/media.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/log.h"

namespace lumox::core {

namespace {

// A handler whose action is not part of this build yet: it says so and does
// nothing.
void not_yet(const char* handler) { log_line(std::string("[BTN-TRACE] ") + handler + ": not available yet"); }

}  // namespace

void install_settings_window_handlers(ui::SettingsWindow& w, const Wiring& wiring) {
    const QPointer<ui::SettingsWindow> settings = wiring.settings;
    w.on_select_clock_widget([](int) { not_yet("on_select_clock_widget"); });
    w.on_remove_clock_at([](int) { not_yet("remove_clock_at"); });
    w.on_int_setting_changed([](const QString&, int) { not_yet("on_int_setting_changed"); });
    w.on_bool_setting_changed([](const QString&, bool) { not_yet("on_bool_setting_changed"); });
    w.on_string_setting_changed([](const QString&, const QString&) { not_yet("on_string_setting_changed"); });
    w.on_preview_sound([](const QString& id) { preview_sound(id.toStdString()); });
    w.on_upload_sound([](const QString&) { not_yet("on_upload_sound"); });
    w.on_reset_sound([](const QString&) { not_yet("on_reset_sound"); });
    w.on_record_shortcut([](const QString&) { not_yet("on_record_shortcut"); });
    w.on_clear_shortcut([](const QString&) { not_yet("on_clear_shortcut"); });
    w.on_close_requested([settings] { return on_settings_close_requested(settings); });

    const services::ServicesSnapshot snapshot = services::snapshot_services(*wiring.context.services);
    w.set_calendar_connected(snapshot.calendar.connected);
    w.set_calendar_account(QString::fromStdString(snapshot.calendar.account_label));
    w.set_calendar_status(QString());

    w.on_connect_calendar([] { not_yet("on_connect_calendar_settings"); });
    w.on_disconnect_calendar([] { not_yet("on_disconnect_calendar"); });
    w.on_toggle_google_calendar([](const QString&) { not_yet("toggle_google_calendar"); });
    w.on_check_for_updates([] { not_yet("on_check_for_updates"); });
    w.on_open_url([](const QString&) { not_yet("on_open_url"); });
    w.on_search_settings([](const QString&) { not_yet("on_search_settings"); });
}

void install_island_calendar_handlers(ui::VedudoWindow& v, const Wiring&) {
    v.on_calendar_strip_scrolled([](int) { not_yet("on_calendar_strip_scrolled"); });
    v.on_calendar_date_clicked([] { not_yet("on_calendar_today"); });
    v.on_calendar_month_selected([](int, int) { not_yet("on_calendar_day_selected"); });
    v.on_calendar_date_picked([](int, int, int) { not_yet("on_calendar_date_picked"); });
    v.on_calendar_picker_dismissed([] { not_yet("on_calendar_picker_dismissed"); });
}

void install_island_handlers(ui::VedudoWindow& v, const Wiring& wiring) {
    const QPointer<ui::VedudoWindow> island = wiring.island;
    const QPointer<ui::SettingsWindow> settings = wiring.settings;
    const std::function<void(bool)> request_pill = wiring.request_pill;
    const auto media = wiring.context.media.state;

    v.on_expand_requested([island, request_pill] {
        if (island && request_pill) request_pill(true);
    });
    v.on_collapse_requested([island, request_pill] {
        if (island && request_pill) request_pill(false);
    });
    install_tab_handler(v);
    if (media) install_media_handlers(v, media, wiring.now_playing);
    v.on_open_settings([settings, island, request_pill] {
        on_open_settings(settings, island, [request_pill](ui::VedudoWindow&) {
            if (request_pill) request_pill(false);
        });
    });
    v.on_keep_awake_toggle([](bool) { not_yet("on_keep_awake_toggle"); });
    v.on_timer_start_pause([] { not_yet("on_timer_start_pause"); });
    v.on_timer_reset([] { not_yet("on_timer_reset"); });
    v.on_keep_screen_awake_changed([](bool) { not_yet("on_keep_screen_awake_changed"); });
    v.on_timer_display_double_clicked([] { not_yet("on_timer_display_double_clicked"); });
    v.on_timer_edit_confirmed([] { not_yet("on_timer_edit_confirmed"); });
    v.on_timer_editor_closed([] { not_yet("on_timer_editor_closed"); });
    v.on_keep_awake_for([](int, bool) { not_yet("on_keep_awake_for"); });
    v.on_stopwatch_toggle([] { not_yet("on_stopwatch_toggle"); });
    v.on_stopwatch_reset([] { not_yet("on_stopwatch_reset"); });
    v.on_quick_screenshot([] { not_yet("on_quick_screenshot"); });
    v.on_connect_calendar([] { not_yet("on_connect_calendar"); });
    v.on_freeze_toggle([] { not_yet("on_freeze_toggle"); });
    v.on_shelf_open_file([](const QString&) { not_yet("on_shelf_open_file"); });
    v.on_shelf_reveal([](const QString&) { not_yet("on_shelf_reveal"); });
    v.on_shelf_copy_path([](const QString&) { not_yet("on_shelf_copy_path"); });
    v.on_shelf_remove_item([](const QString&) { not_yet("on_shelf_remove_item"); });
    v.on_shelf_clear([] { not_yet("on_shelf_clear"); });
    v.on_share_file([](const QString&, const QString&) { not_yet("on_share_file"); });
    v.on_share_provider_cycle([] { not_yet("on_share_provider_cycle"); });
}

}  // namespace lumox::core
