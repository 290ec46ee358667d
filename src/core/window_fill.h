#pragma once
// What the windows show of the settings: the island and the settings window
// filled from a settings record at start-up, the clock texts of both, the
// Widget Studio editor and cards, and the Live Calendar rows.
#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

#include "core/clock_texts.h"
#include "core/clock_tick.h"
#include "services/calendar_result.h"
#include "services/services_state.h"
#include "settings/settings.h"
#include "ui/fwd.h"
#include "util/civil_time.h"

namespace lumox::core {

ClockOptions clock_options(const settings::ClockSettings& clock);

// "Quick Share" for "quickshare", "KDE Connect" for "kdeconnect", else
// "LocalSend".
QString share_provider_label(const std::string& provider);

// The island's properties at start-up, in the documented order.
void fill_island_from_settings(ui::VedudoWindow& island, const settings::LumoxSettings& s);

// The settings window's state at start-up from the settings and one
// services snapshot.
void fill_settings_window_from_settings(ui::SettingsWindow& window, const settings::LumoxSettings& s,
                                        const services::ServicesSnapshot& snapshot);

// The island clock texts from the clock settings and a local time.
void write_island_clock(ui::VedudoWindow& island, const settings::ClockSettings& clock, const CivilTime& local);
// The same with the current settings and the local time now.
void refresh_vedudo_clock(ui::VedudoWindow& island);

// The eight cities' properties for a UTC instant.
void write_world_clock(ui::VedudoWindow& island, std::int64_t utc_seconds);

// The Clock Engine preview (the island clock's format) for a local time.
void write_clock_preview(ui::SettingsWindow& window, const settings::ClockSettings& clock, const CivilTime& local);
void show_clock_preview_in_settings(ui::SettingsWindow& window, const settings::LumoxSettings& s);

// The Widget Studio: the editor from clock widget `index`, and the five cards.
void show_clock_instance_in_editor(ui::SettingsWindow& window, const settings::LumoxSettings& s, int index);
void show_clock_instances_in_settings(ui::SettingsWindow& window, const settings::LumoxSettings& s);

// Live Calendar rows: id, name, color, primary, selected, colours from an
// eight-colour palette by row; with no ids chosen the primary calendar is
// the selected one.
QVariantList color_calendar_rows(const std::vector<services::CalendarInfo>& calendars,
                                 const std::vector<std::string>& selected_ids);
// The number of chosen calendars, or 1 when none is chosen while connected.
int active_calendar_count(const std::vector<std::string>& selected_ids, bool connected);

}  // namespace lumox::core
