#pragma once
// Changing the island's shown panel: the panel host slides the old panel out
// and the new one in from the tab properties; the slide's end clears
// previous_tab 560 ms later.
#include <QString>

#include "ui/fwd.h"

namespace lumox::core {

inline constexpr int tab_slide_ms = 560;

// Order of the panels along the tab bar; an unknown id counts as 0.
int tab_order(const QString& id);

// The handler of the island's tab_selected callback. island may be null
// (the island is gone): only the process-wide current tab is stored then.
// A new selection replaces the pending slide end of an earlier one.
void on_tab_selected(ui::VedudoWindow* island, const QString& id);

// One wheel or swipe step over the island: the next (forward) or previous
// of the tabs the island shows (home, media, clock, drop, stats, each while
// its tab flag is set), wrapping at both ends, counted from the active tab
// (from the first when the active tab is not among them). The choice is
// raised through tab_selected. No shown tab: nothing.
void scroll_tab(ui::VedudoWindow& island, bool forward);

// Installs on_tab_selected as the island's tab_selected handler.
void install_tab_handler(ui::VedudoWindow& island);

}  // namespace lumox::core
