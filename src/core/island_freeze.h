#pragma once
// Freezing the island: switches hover-to-open off (and on again), stores the
// choice and shows it in both windows.
#include "ui/fwd.h"

namespace lumox::core {

// Either window may be gone (null).
void on_freeze_toggle(ui::SettingsWindow* settings, ui::VedudoWindow* island);

}  // namespace lumox::core
