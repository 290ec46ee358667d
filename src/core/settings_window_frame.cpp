/*
 * Carries out close, minimise, maximise and move on the settings window's native window; each
 * accepts a null window and then leaves the window part out.
 */
#include "core/settings_window_frame.h"

#include <QQuickWindow>

#include "core/settings_window_actions.h"
#include "ui/settings_window.h"
#include "util/log.h"
#include "util/process_values.h"

namespace lumox::core {

void on_close_window(ui::SettingsWindow* window, const std::function<void()>& end_recording) {
    log_line("[BTN-TRACE] CLOSE \u2192 callback entered");
    // Runs before the window test, so a recording is ended even when there is no window left to
    // hide.
    if (end_recording) end_recording();
    if (!window) return;
    window->set_recording_shortcut(QString());
    (void)hide_settings_window(*window);
    log_line("[BTN-TRACE] CLOSE \u2192 hidden");
}

void on_minimize_window(ui::SettingsWindow* window) {
    QQuickWindow* native = window ? window->window() : nullptr;
    if (!native) {
        log_line("[BTN-TRACE] MINIMIZE \u2192 Failed to resolve HWND!");
        return;
    }
    native->showMinimized();
}

void on_maximize_window(ui::SettingsWindow* window) {
    QQuickWindow* native = window ? window->window() : nullptr;
    if (!native) return;
    // The states are a set of flags, so the maximised bit is tested by itself; a window can carry
    // others at the same time.
    if (native->windowStates() & Qt::WindowMaximized)
        native->showNormal();
    else
        native->showMaximized();
}

void on_start_window_drag(ui::SettingsWindow* window) {
    if (QQuickWindow* native = window ? window->window() : nullptr) (void)native->startSystemMove();
}

}  // namespace lumox::core
