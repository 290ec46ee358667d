/*
 * Copies the calendar part of one services snapshot into the settings window. The tick takes the
 * snapshot and loads the settings, and the two show functions only pass values to the window's
 * setters, so nothing is kept between ticks.
 */
#include "core/settings_calendar_tick.h"

#include "core/window_fill.h"
#include "services/calendar_sync.h"
#include "settings/store.h"
#include "ui/settings_window.h"

namespace lumox::core {

void show_calendar_in_settings(ui::SettingsWindow& window, const services::ServicesSnapshot& snapshot,
                               const settings::LumoxSettings& settings) {
    const auto& ids = settings.media.google_calendar_ids;
    window.set_calendar_connected(snapshot.calendar.connected);
    window.set_calendar_account(QString::fromStdString(snapshot.calendar.account_label));
    window.set_calendar_list(color_calendar_rows(snapshot.calendar.calendars, ids));
    window.set_calendar_active_count(active_calendar_count(ids, snapshot.calendar.connected));
    show_calendar_source_status(window, snapshot.calendar);
}

void show_calendar_source_status(ui::SettingsWindow& window, const services::CalendarResult& calendar) {
    const std::string& status = calendar.status;
    window.set_calendar_source_status(QString::fromStdString(status));
    // Searching backwards from position 0 can match only at the very start, so each test asks
    // whether the status begins with that prefix; whatever detail follows it does not matter.
    window.set_calendar_source_failed(status.rfind(services::kIcsRefreshFailed, 0) == 0 ||
                                      status.rfind(services::kGoogleRefreshFailed, 0) == 0);
}

void settings_calendar_tick(const services::AppContext& context, const QPointer<ui::SettingsWindow>& window) {
    ui::SettingsWindow* w = window.data();
    // Tested before the snapshot is taken and the settings are loaded, so a skipped tick does
    // neither.
    if (!w || w->get_calendar_connecting() || !context.services) return;
    const services::ServicesSnapshot snapshot = services::snapshot_services(*context.services);
    show_calendar_in_settings(*w, snapshot, settings::load_settings());
}

}  // namespace lumox::core
