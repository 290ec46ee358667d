/*
 * Publishes the settings window in the registry, but only when both a native id and a window are
 * given.
 */
#include "native/settings_window_setup.h"

#include "ui/settings_window.h"
#include "ui/window_registry.h"

namespace lumox::native {

void setup_settings_window(std::uintptr_t native_id, lumox::ui::SettingsWindow* window) {
    if (native_id == 0 || !window) return;
    lumox::ui::publish_settings_window(window);
}

}  // namespace lumox::native
