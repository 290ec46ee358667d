#pragma once
// Event sounds through the one player, with the current settings.
#include <string_view>

namespace lumox::core {

// Plays the sound of an event when the sound settings (and, for the alert
// sounds, the alert monitor settings) allow it.
void play_sound(std::string_view id);
// The Sounds page's preview: plays without those checks.
void preview_sound(std::string_view id);

}  // namespace lumox::core
