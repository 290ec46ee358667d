#pragma once
// The settings window's native fix-ups, applied once its native window
// exists. On X11 a top-level Qt window already has no owner and its own
// taskbar entry; what remains is publishing the window for main_tick.
#include <cstdint>

#include "ui/fwd.h"

namespace lumox::native {

void setup_settings_window(std::uintptr_t native_id, lumox::ui::SettingsWindow* window);

}  // namespace lumox::native
