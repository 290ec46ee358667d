#pragma once

namespace lumox::ui {

// Assistive tools place their highlight, their magnifier and their clicks in
// the display's own pixels (the X server's). Qt Quick's accessible items and
// windows tell theirs in Qt's logical pixels, which a scale factor (a HiDPI
// screen, QT_SCALE_FACTOR) makes smaller. From this call on, every Qt Quick
// item and window is told in device pixels (extents, hit tests, the window's
// own rectangle). Call before the first window is made; a second call does
// nothing.
void install_device_pixel_accessibility();

}  // namespace lumox::ui
