#pragma once
// The settings window's line about settings.json (settings/file_status.h):
// set once now, and again after every change of it, whichever thread made
// the change (a failed write is found on the writer thread).
#include <QPointer>

#include "ui/fwd.h"

namespace lumox::core {

// UI thread. The window may go away; then nothing more is shown.
void show_settings_file_status(QPointer<ui::SettingsWindow> window);

}  // namespace lumox::core
