#pragma once
// Connecting, disconnecting and choosing Google calendars: the handlers of
// the island's sign-in prompt and of the Live Calendar page, the worker
// threads they start and what those post back to the UI thread. The UI thread
// only marks the work as started; every network step and file change runs on
// the workers.
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "services/app_context.h"
#include "services/services_state.h"
#include "settings/json_text.h"
#include "ui/fwd.h"

namespace lumox::core {

inline constexpr const char* kDisconnected = "Disconnected from Google Calendar.";

// What the workers run; tests replace them.
struct CalendarConnectionServices {
    std::function<services::ServicesSnapshot(const services::AppContext&)> connect;  // connect_google_calendar
    std::function<services::ServicesSnapshot(const services::AppContext&)> refresh;  // refresh_calendar
    std::function<void(std::function<void()>)> run;                                  // a detached worker thread
};
CalendarConnectionServices default_calendar_connection_services();

// The page's connection state, account, rows and count from a connect's
// result (the status line included).
void show_connection_in_settings(ui::SettingsWindow& window, const services::ServicesSnapshot& snapshot);

void on_connect_calendar(const services::AppContext& context, const QPointer<ui::VedudoWindow>& island,
                         const QPointer<ui::SettingsWindow>& settings, const CalendarConnectionServices& run);
void on_connect_calendar_settings(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                                  const CalendarConnectionServices& run);
void on_disconnect_calendar(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                            const CalendarConnectionServices& run);

// The disconnect worker's body: the token file removed, the calendar section
// reset, the calendar list cache emptied; the snapshot after that.
services::ServicesSnapshot disconnect_google_calendar(const services::AppContext& context);

// The chosen ids after a click on `id`: removed when present, appended when
// not. The stored list keeps its texts even when other elements are not texts.
std::vector<std::string> toggled_calendar_ids(const settings::Document& stored, const std::string& id);

// Reads the calendar again at once (its address changed), on a thread of its
// own; the page shows the new status of the calendar source when it is done
// (the island's card follows the services state at its next tick).
void refresh_calendar_now(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                          const CalendarConnectionServices& run);

// Saves the new choice, shows it on the page at once and starts a refresh
// whose result replaces the rows again (the island's card follows the
// services state at its next tick).
void toggle_google_calendar(const services::AppContext& context, const QPointer<ui::SettingsWindow>& settings,
                            const QString& id, const CalendarConnectionServices& run);

}  // namespace lumox::core
