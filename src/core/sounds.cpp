/*
 * Hands sound requests to the player with freshly loaded settings; the last argument marks a
 * preview.
 */
#include "core/sounds.h"

#include "services/sound_player.h"
#include "settings/store.h"

namespace lumox::core {

void play_sound(std::string_view id) { services::play_sound_with(settings::load_settings(), id, false); }

void preview_sound(std::string_view id) { services::play_sound_with(settings::load_settings(), id, true); }

}  // namespace lumox::core
