#pragma once
// Start-up work that the pill's first frame does not need (the settings
// window, the desktop widgets, the workers, the tray and hotkeys) runs once
// that frame is on the screen, so the pill appears as soon as a bare window
// would.
#include <QQuickWindow>
#include <functional>

namespace lumox::app {

// Runs `steps` once on the UI thread, from the event loop, after `window`
// has swapped its first frame, or after `at_latest_ms` when the window draws
// nothing (a window manager that never maps it, a screen that is off):
// the services must run even when the island is not seen.
void after_first_frame(QQuickWindow& window, std::function<void()> steps, int at_latest_ms = 2000);

}  // namespace lumox::app
