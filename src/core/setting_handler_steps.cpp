#include "core/setting_handler_steps.h"

#include <string>

#include "core/window_fill.h"
#include "settings/store.h"
#include "ui/settings_window.h"
#include "util/log.h"

namespace lumox::core {

std::size_t selected_widget_slot(const SettingHandlerState& state) {
    if (!state.settings) return 0;
    const int index = state.settings->get_selected_widget_index();
    // A negative index names no widget: mapped past the five slots, so the
    // edit is refused rather than landing on widget 0.
    return index < 0 ? settings::kMaxClockWidgets : static_cast<std::size_t>(index);
}

void run_widget_lifecycles(const SettingHandlerState& state) {
    if (state.update_widget_lifecycles) state.update_widget_lifecycles();
}

void edit_selected_clock_widget(const SettingHandlerState& state, const settings::ClockInstanceChange& change) {
    const std::size_t slot = selected_widget_slot(state);
    // Outside the five slots nothing is written or shown.
    if (slot >= settings::kMaxClockWidgets) {
        log_line("[Settings] No clock widget at index " + std::to_string(state.settings->get_selected_widget_index()));
        return;
    }
    settings::patch_clock_instance_field(slot, change);
    run_widget_lifecycles(state);
    const settings::LumoxSettings current = settings::load_settings();
    if (state.settings) {
        show_clock_instance_in_editor(*state.settings, current, static_cast<int>(slot));
        show_clock_instances_in_settings(*state.settings, current);
    }
}

}  // namespace lumox::core
