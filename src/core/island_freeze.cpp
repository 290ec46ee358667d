#include "core/island_freeze.h"

#include "settings/writer.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {

void on_freeze_toggle(ui::SettingsWindow* settings, ui::VedudoWindow* island) {
    // One atomic flip, so two quick toggles never read the same old value.
    bool old = process::hover_enabled.load();
    while (!process::hover_enabled.compare_exchange_weak(old, !old)) {
    }
    const bool enabled = !old;
    settings::patch_settings_json("hover", "enabled", settings::Document(enabled));
    if (settings) settings->set_hover_enabled(enabled);
    if (island) island->set_hover_enabled(enabled);
}

}  // namespace lumox::core
