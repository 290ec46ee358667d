#pragma once
// The island takes the keyboard only while something on it waits for keys,
// each of which a click or a hotkey opened: the island itself opened from the
// keyboard (until it collapses), the timer editor (its fields), an open menu
// or the calendar's date picker (Escape closes them). Opening on hover never
// takes it, and the window the user typed in gets it back as soon as the
// last of them closes.
#include <functional>

#include "ui/fwd.h"

namespace lumox::core {

bool island_wants_keyboard(const ui::VedudoWindow& island);

// Calls set_focusable with island_wants_keyboard(island) each time it
// changes (not at the start: the island starts without the keyboard).
void follow_island_keyboard(ui::VedudoWindow& island, std::function<void(bool)> set_focusable);

}  // namespace lumox::core
