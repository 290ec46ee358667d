#pragma once
// The settings window's frame callbacks: close, minimise, maximise and move.
// No element raises them (the window manager's frame does these things);
// they act on the window's own native window.
#include <QPointer>
#include <functional>

#include "ui/fwd.h"

namespace lumox::core {

// Ends a running shortcut recording (through end_recording, when given),
// empties recording_shortcut and hides the window.
void on_close_window(ui::SettingsWindow* window, const std::function<void()>& end_recording);
void on_minimize_window(ui::SettingsWindow* window);
// Maximises the window, or restores it when it is maximised.
void on_maximize_window(ui::SettingsWindow* window);
// Starts a move of the window by the window manager.
void on_start_window_drag(ui::SettingsWindow* window);

}  // namespace lumox::core
