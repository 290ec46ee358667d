#pragma once
// What the hotkeys do on the UI thread (the media keys, restart and quit are
// the native hub's own): the tab hotkeys show their panel on the expanded
// island, or collapse it when that panel is already showing; the toggle
// opens or collapses the island; the rest raise the island's settings,
// screenshot and freeze callbacks. An island opened by a hotkey stays open
// while the pointer is away until the pointer has been over it, and holds
// the keyboard until it collapses.
#include "ui/fwd.h"

namespace lumox::core {

// Nothing when the island is gone (null) or the id has no action.
void run_hotkey_action(ui::VedudoWindow* island, int hotkey_id);

}  // namespace lumox::core
