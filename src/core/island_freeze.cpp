#include "core/island_freeze.h"

#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {

void on_freeze_toggle(ui::SettingsWindow* settings, ui::VedudoWindow* island) {
    // The island holds the flag; without it, the settings window's copy.
    const bool enabled = !(island ? island->get_hover_enabled() : settings && settings->get_hover_enabled());
    settings::patch_settings_json("hover", "enabled", settings::Document(enabled));
    if (settings) settings->set_hover_enabled(enabled);
    if (island) island->set_hover_enabled(enabled);
}

}  // namespace lumox::core
