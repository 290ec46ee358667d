#pragma once
// Opening and closing the settings window. It exists from start-up, hidden;
// the island's settings controls and the tray's "Settings" open it centred on
// the primary screen, and a close request from the window system only hides
// it.
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

#include "services/event_bus.h"
#include "ui/fwd.h"

class QWindow;

namespace lumox::core {

struct PhysicalPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PhysicalPoint&) const = default;
};

// Where a window of the given logical size (1000 x 700 unless said) at DPI
// scale `scale` stands centred on a screen of the given physical size
// (negative when the screen is smaller).
PhysicalPoint centered_settings_position(int screen_width, int screen_height, double scale, int width = 1000,
                                         int height = 700);

// The width (logical pixels) the settings window opens at: its current
// width, widened to the width its widest page needs as far as the screen's
// free width allows; never narrowed.
int settings_opening_width(int current, int needed, int available);

// A window rectangle kept on a screen's free area (logical pixels): one
// larger than the area is made as large as it, one reaching past the area is
// moved back inside it, one within it stays where it is.
QRect kept_on_screen(const QRect& window, const QRect& free_area);

// Gives the window the opening width (asking its content what it needs).
void fit_settings_window(ui::SettingsWindow& window);

// Moves a window to a position in physical pixels.
void move_to_physical(QWindow& window, PhysicalPoint where);

// The native window id of a window, or of the window of ours titled
// `title` when the first has none; nothing when neither exists.
std::optional<std::uintptr_t> native_window_id(QWindow* window, const char* title);

// Showing and hiding report failure when the window has no native window
// adapter; the openers treat a failure as fatal.
bool show_settings_window(ui::SettingsWindow& window);
bool hide_settings_window(ui::SettingsWindow& window);
// Gives the window its native window without showing it; false when it
// has none then.
bool create_settings_window(ui::SettingsWindow& window);

// Centres the window on the primary screen, then keeps it on that screen's
// free area (a small or highly scaled screen).
void center_settings_window(ui::SettingsWindow& window);

// The island's settings callback: opens (hides, centres, shows) the settings
// window and collapses the island through `collapse_island`.
void on_open_settings(const QPointer<ui::SettingsWindow>& settings, const QPointer<ui::VedudoWindow>& island,
                      const std::function<void(ui::VedudoWindow&)>& collapse_island);

// The tray's way: the same opening, plus the native fix-ups on the first
// opening that finds a native window. Does not touch the island.
void open_settings_window(const QPointer<ui::SettingsWindow>& settings);

// The close request: hides the window and answers true (keep the window; do
// not let the toolkit close it).
bool on_settings_close_requested(const QPointer<ui::SettingsWindow>& settings);

// The bus listener: OpenSettings posts open_settings_window to the UI thread.
EventBus::Listener make_app_event_listener(QPointer<ui::SettingsWindow> settings,
                                           QPointer<ui::VedudoWindow> island);

}  // namespace lumox::core
