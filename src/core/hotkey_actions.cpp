/*
 * Turns a hotkey id into calls on the island: ids of panels are tried first, the rest go through a
 * second switch. The process-wide opened_by_hotkey flag is set or cleared before the island is
 * asked to expand or collapse, so its handlers already see the new value.
 */
#include "core/hotkey_actions.h"

#include "native/hotkey_ids.h"
#include "ui/vedudo_window.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

namespace hk = native::hotkey;

// Null means the id belongs to no panel and the caller goes on to its other actions.
const char* panel_of(int id) {
    switch (id) {
    case hk::kTabHome: return "home";
    case hk::kTabMedia: return "media";
    case hk::kTabClock: return "clock";
    case hk::kTabDrop: return "drop";
    case hk::kTabStats: return "stats";
    default: return nullptr;
    }
}

void collapse(ui::VedudoWindow& island) {
    process::opened_by_hotkey = false;
    island.invoke_collapse_requested();
}

// Opened from the keyboard: it stays open without the pointer and takes
// the keyboard until it collapses.
void expand(ui::VedudoWindow& island) {
    process::opened_by_hotkey = true;
    island.set_keyboard_open(true);
    island.invoke_expand_requested();
}

}  // namespace

void run_hotkey_action(ui::VedudoWindow* island, int id) {
    if (!island) return;
    if (const char* panel = panel_of(id)) {
        const QString tab = QString::fromLatin1(panel);
        // Clock pressed while home shows switches panels and stays open; pressed again it
        // collapses.
        if (island->get_expanded() && island->get_active_tab() == tab) {
            collapse(*island);
        } else {
            // Straight to the panel: no slide from the one shown before.
            island->set_active_tab(tab);
            expand(*island);
        }
        return;
    }
    switch (id) {
    case hk::kToggleLumox:
        if (island->get_expanded()) collapse(*island);
        else expand(*island);
        break;
    case hk::kOpenSettings: island->invoke_open_settings(); break;
    case hk::kQuickScreenshot: island->invoke_quick_screenshot(); break;
    case hk::kToggleFreeze: island->invoke_freeze_toggle(); break;
    default: break;
    }
}

}  // namespace lumox::core
