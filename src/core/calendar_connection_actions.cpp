/*
 * Runs the Google Calendar connection work in the background and brings its results back to the
 * island and settings windows. Each action captures copies of what it needs, hands a job to the
 * injected run function and posts the outcome through post_to_ui, where the window pointers are
 * tested before use. Connecting and toggling first give the user immediate feedback, whereas
 * disconnecting and refreshing change the page only once the job is done. The chosen calendar ids
 * live in the settings file, so the rows combine calendars from a services snapshot with ids from
 * the settings.
 */
#include "core/calendar_connection_actions.h"

#include <algorithm>

#include "core/calendar_card.h"
#include "core/settings_calendar_tick.h"
#include "core/window_fill.h"
#include "services/calendar_sync.h"
#include "services/google_sign_in.h"
#include "services/google_token.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/log.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"
#include "util/qt_text.h"

namespace lumox::core {
namespace {

using util::q;

void show_rows(ui::SettingsWindow& window, const std::vector<services::CalendarInfo>& calendars,
               const std::vector<std::string>& ids, bool connected) {
    window.set_calendar_list(color_calendar_rows(calendars, ids));
    window.set_calendar_active_count(active_calendar_count(ids, connected));
}

// A connect has finished; a sign-in started elsewhere may still run.
bool still_connecting() { return services::google_sign_in_running(); }

}  // namespace

// The initializers are matched to the struct's fields by position: connect, refresh, run. Connect
// and refresh have the same type, so swapping them would still compile.
CalendarConnectionServices default_calendar_connection_services() {
    return {[](const services::AppContext& c) { return services::connect_google_calendar(c); },
            [](const services::AppContext& c) { return services::refresh_calendar(c); },
            [](std::function<void()> work) { spawn_detached(std::move(work)); }};
}

void show_connection_in_settings(ui::SettingsWindow& window, const services::ServicesSnapshot& snapshot) {
    const services::CalendarResult& calendar = snapshot.calendar;
    window.set_calendar_connected(calendar.connected);
    window.set_calendar_account(q(calendar.account_label));
    window.set_calendar_status(q(calendar.status));
    window.set_calendar_connecting(still_connecting());
    // The ids are read from the saved settings because they record the user's choice; the snapshot
    // supplies the calendars and the connected flag.
    show_rows(window, calendar.calendars, settings::load_settings().media.google_calendar_ids, calendar.connected);
}

void on_connect_calendar(const services::AppContext& context, const QPointer<ui::VedudoWindow>& island,
                         const QPointer<ui::SettingsWindow>& settings, const CalendarConnectionServices& run) {
    if (island) {
        // Set before the job starts, because calendar_step checks this flag and would otherwise
        // write the old status over the blanked line.
        island->set_calendar_connecting(true);
        island->set_calendar_status(QString());
    }
    // run is only a reference and may be gone by the time the job executes, so its connect
    // function is copied into the closure. The context and both window pointers are copied for the
    // same reason.
    run.run([context, island, settings, connect = run.connect] {
        const services::ServicesSnapshot snapshot = connect(context);
        post_to_ui([island, settings, snapshot] {
            // Tested here and not in the worker: a window can close while the sign-in waits for
            // the user, and each window is tested separately because either may be gone.
            if (island) {
                island->set_calendar_events(event_rows(snapshot.calendar.events));
                island->set_calendar_connected(snapshot.calendar.connected);
                island->set_calendar_status(q(snapshot.calendar.status));
                // Asks whether a sign-in is still running instead of clearing the flag, so an
                // attempt that overlaps this one keeps its progress display.
                island->set_calendar_connecting(still_connecting());
            }
            if (settings) show_connection_in_settings(*settings, snapshot);
        });
    });
}

// The same sequence as on_connect_calendar, but it writes to the settings page alone and leaves
// the island untouched.
void on_connect_calendar_settings(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                                  const CalendarConnectionServices& run) {
    if (settings) {
        settings->set_calendar_connecting(true);
        settings->set_calendar_status(QString());
    }
    run.run([context, settings, connect = run.connect] {
        const services::ServicesSnapshot snapshot = connect(context);
        post_to_ui([settings, snapshot] {
            if (settings) show_connection_in_settings(*settings, snapshot);
        });
    });
}

services::ServicesSnapshot disconnect_google_calendar(const services::AppContext& context) {
    (void)services::delete_google_calendar_token();
    services::CalendarResult reset;
    reset.status = kDisconnected;
    reset.connected = false;
    // Without a services state there is nothing to reset, and the caller gets the default
    // snapshot; its status is then the default one and not kDisconnected.
    services::ServicesSnapshot snapshot = context.services ? services::write_calendar(*context.services, reset)
                                                           : services::default_services_state();
    if (context.calendar.calendars) context.calendar.calendars->set({});
    return snapshot;
}

void on_disconnect_calendar(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                            const CalendarConnectionServices& run) {
    run.run([context, settings] {
        const services::ServicesSnapshot snapshot = disconnect_google_calendar(context);
        post_to_ui([settings, status = snapshot.calendar.status] {
            // The page is emptied with fixed values, and only the status text comes from the
            // snapshot. Until this runs, the page goes on showing the old connection.
            if (!settings) return;
            settings->set_calendar_connected(false);
            settings->set_calendar_account(QString());
            settings->set_calendar_status(q(status));
            settings->set_calendar_connecting(false);
            settings->set_calendar_list({});
            settings->set_calendar_active_count(0);
        });
    });
}

std::vector<std::string> toggled_calendar_ids(const settings::Document& stored, const std::string& id) {
    std::vector<std::string> ids;
    // A slot that is not an array, such as one never set, counts as an empty list, so the first
    // click simply adds its id.
    if (stored.is_array())
        for (const auto& element : stored)
            if (element.is_string()) ids.push_back(element.get<std::string>());
    // The order of the other ids is kept: toggling "a" in ["a", "b"] gives ["b"], and toggling it
    // again gives ["b", "a"].
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end())
        ids.erase(found);
    else
        ids.push_back(id);
    return ids;
}

void refresh_calendar_now(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                          const CalendarConnectionServices& run) {
    run.run([context, settings, refresh = run.refresh] {
        const services::ServicesSnapshot snapshot = refresh(context);
        post_to_ui([settings, calendar = snapshot.calendar] {
            if (settings) show_calendar_source_status(*settings, calendar);
        });
    });
}

void toggle_google_calendar(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                            const QString& id, const CalendarConnectionServices& run) {
    const std::string chosen = id.toStdString();
    log_line("[SETTINGS-LOG] toggle_google_calendar: " + chosen);
    (void)settings::load_settings();
    std::vector<std::string> ids;
    // The new list is computed from the document being patched, so it builds on what is stored at
    // that moment. The closure fills ids by reference because show_rows needs the same list
    // afterwards; slot refers into the document, so assigning to it changes the setting.
    settings::patch_settings_json([&](settings::Document& doc) {
        settings::Document& slot = settings::json_slot_at_path(doc, "media", "google_calendar_ids");
        ids = toggled_calendar_ids(slot, chosen);
        slot = ids;
    });
    // The rows show the click at once, from the list as it is now saved;
    // the refresh brings the events of the new choice.
    if (settings && context.services) {
        const services::ServicesSnapshot now = services::snapshot_services(*context.services);
        show_rows(*settings, now.calendar.calendars, ids, now.calendar.connected);
    }
    run.run([context, settings, refresh = run.refresh] {
        const services::ServicesSnapshot snapshot = refresh(context);
        post_to_ui([settings, snapshot] {
            if (!settings) return;
            settings->set_calendar_connected(snapshot.calendar.connected);
            settings->set_calendar_account(q(snapshot.calendar.account_label));
            // The ids are loaded again instead of being captured from the click, so another toggle
            // made while the refresh ran is not undone on the page.
            show_rows(*settings, snapshot.calendar.calendars, settings::load_settings().media.google_calendar_ids,
                      snapshot.calendar.connected);
        });
    });
}

}  // namespace lumox::core
