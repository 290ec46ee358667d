#pragma once
// Process-wide handles of the two main windows and the two posting callbacks
// through which the island's native window code reaches the UI. Each slot is
// set once: the first store wins, later stores are dropped, and a reader that
// finds the slot empty does nothing.
#include <QPointer>
#include <QStringList>
#include <functional>

namespace lumox::ui {

class VedudoWindow;
class SettingsWindow;

// The island, stored by main for the hotkey dispatcher.
void publish_island(VedudoWindow* island);
QPointer<VedudoWindow> island_handle();

// The settings window, stored by its native fix-ups; main_tick reads it.
void publish_settings_window(SettingsWindow* window);
QPointer<SettingsWindow> settings_window_handle();

// Wheel and swipe steps over the island: next (true) or previous tab.
void install_post_tab_scroll(std::function<void(bool next)> post);
void post_tab_scroll(bool next);

// Files dropped on the island at horizontal position x (logical pixels from
// the island window's left edge).
void install_post_file_drop(std::function<void(const QStringList& paths, float x)> post);
void post_file_drop(const QStringList& paths, float x);

}  // namespace lumox::ui
