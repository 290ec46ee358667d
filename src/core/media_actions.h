#pragma once
// The island's media buttons: play/pause (holding the island's play state for
// a moment), next and previous (after a short fade of the track texts) and
// the 10-second seeks.
#include <memory>

#include "core/now_playing.h"
#include "services/media.h"
#include "ui/fwd.h"

namespace lumox::core {

// How long the track texts fade out before a skip is sent.
inline constexpr int skip_fade_ms = 150;

// Installs the handlers of media_play_pause, media_next, media_previous,
// media_seek_forward and media_seek_back on the island. The skip timer
// belongs to the island: a skip still pending when the island goes is
// dropped. A new skip press replaces the pending one.
void install_media_handlers(ui::VedudoWindow& island, services::MediaCacheHandle cache,
                            std::shared_ptr<NowPlayingState> now_playing);

}  // namespace lumox::core
