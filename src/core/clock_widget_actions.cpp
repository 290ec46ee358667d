/*
 * Two settings-window actions on the clock widget slots: one loads a slot into the editor, the
 * other removes a slot. Removal goes from the open widget window to the saved settings and then to
 * the settings window, which is filled from the settings read back after the save. The manager and
 * the settings window are held weakly, so either may be gone and the saved settings still change.
 */
#include "core/clock_widget_actions.h"

#include <algorithm>
#include <string>

#include "core/window_fill.h"
#include "settings/clock_instances.h"
#include "settings/store.h"
#include "settings/writer.h"
#include "ui/settings_window.h"
#include "util/log.h"
#include "util/numbers.h"

namespace lumox::core {

namespace {

bool in_slots(int index) { return index >= 0 && static_cast<std::size_t>(index) < settings::kMaxClockWidgets; }

}  // namespace

void on_select_clock_widget(ui::SettingsWindow* window, int index) {
    if (!window || !in_slots(index)) return;
    const settings::LumoxSettings current = settings::load_settings();
    show_clock_instance_in_editor(*window, current, index);
    show_clock_instances_in_settings(*window, current);
}

void remove_clock_widget(const ClockWidgetRemoval& removal, std::size_t index) {
    if (const auto manager = removal.manager.lock()) {
        // A slot may have no window; its saved instance is removed all the same.
        if (index < manager->clock_windows().size()) {
            log_line("[LIFECYCLE-LOG] remove/hide: removing Clock Widget at index " + std::to_string(index) +
                     " via remove_clock_at");
            manager->remove_clock_window(index);
        }
    }
    settings::save_clock_instances(index);
    const settings::LumoxSettings now = settings::load_settings();
    const int count = saturating_int(now.widgets.clock_count);
    if (ui::SettingsWindow* window = removal.settings.data()) {
        window->set_widgets_clock_count(count);
        int selected = 0;
        if (count > 0) {
            show_clock_instances_in_settings(*window, now);
            // The editor stays on the widget it showed: one removed before
            // it moves it down a place.
            int kept = window->get_selected_widget_index();
            // With widget 3 shown, removing 1 gives 2; removing the shown widget keeps the number,
            // cut to the last place left. The max keeps a negative selection from becoming a huge
            // unsigned value.
            if (static_cast<std::size_t>(std::max(kept, 0)) > index) --kept;
            selected = std::max(0, std::min(count - 1, kept));
        } else {
            window->set_widgets_clock_enabled(false);
        }
        window->set_selected_widget_index(selected);
        show_clock_instance_in_editor(*window, now, selected);
    }
    if (removal.refresh_widgets) removal.refresh_widgets();
}

void remove_clock_at(const ClockWidgetRemoval& removal, int index) {
    log_line("[WIDGET] remove_clock_at(" + std::to_string(index) + ")");
    if (!in_slots(index)) return;
    remove_clock_widget(removal, static_cast<std::size_t>(index));
}

}  // namespace lumox::core
