#pragma once
// The settings window's Live Calendar section, refreshed every 5 s from the
// services state and the current settings.
#include <QPointer>

#include "services/app_context.h"
#include "services/services_state.h"
#include "settings/settings.h"
#include "ui/fwd.h"

namespace lumox::core {

inline constexpr int kSettingsCalendarTickMs = 5000;

// Connected flag, account, calendar rows, active count and the calendar
// source's last status from one snapshot and the settings' chosen calendars.
void show_calendar_in_settings(ui::SettingsWindow& window, const services::ServicesSnapshot& snapshot,
                               const settings::LumoxSettings& settings);

// The calendar source's last status, and whether it is a failure.
void show_calendar_source_status(ui::SettingsWindow& window, const services::CalendarResult& calendar);

// The timer body: nothing once the window is gone or while a sign-in runs.
void settings_calendar_tick(const services::AppContext& context, const QPointer<ui::SettingsWindow>& window);

}  // namespace lumox::core
