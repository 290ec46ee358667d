#pragma once
// Steps the three setting handlers share: the widget and hotkey hooks, and
// the edit of the clock widget that the Widget Studio has selected.
#include <cstddef>

#include "core/setting_handlers.h"
#include "settings/clock_instances.h"

namespace lumox::core {

// The Widget Studio's selected slot; 0 when the settings window is gone,
// kMaxClockWidgets (no slot) for a negative index.
std::size_t selected_widget_slot(const SettingHandlerState& state);

void run_widget_lifecycles(const SettingHandlerState& state);

// Changes the selected clock widget in settings.json, then brings the
// desktop widgets in line and shows the instance in the editor and the five
// cards.
void edit_selected_clock_widget(const SettingHandlerState& state, const settings::ClockInstanceChange& change);

}  // namespace lumox::core
