#pragma once
// Following and controlling the media that other programs play. The media
// worker polls the current session every 500 ms into the media section of the
// services state; the island's buttons send the transport commands to the
// session that was current when the last titled track was seen.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/media_sessions.h"
#include "services/media_info.h"
#include "services/services_state.h"

namespace lumox::services {

// The last polled record whose title was not blank, and the session seen
// with it. Both change together, and only when a titled track is seen: after
// a player quits, the polls keep showing its last track, paused, and the
// buttons keep aiming at its (gone) session, where they do nothing.
struct MediaCache {
    std::mutex mutex;
    std::optional<MediaInfo> last_media;
    std::optional<platform::MediaSessionId> session;
};
using MediaCacheHandle = std::shared_ptr<MediaCache>;

inline MediaCacheHandle make_media_cache() { return std::make_shared<MediaCache>(); }

// The session the buttons act on: the cached one, else the current one.
std::optional<platform::MediaSessionId> current_media_session(MediaCache& cache);

// Transport commands; each does nothing without a session and reports
// nothing (a player that does not answer costs at most about a second).
void media_toggle_play_pause(MediaCache& cache);
void media_next_track(MediaCache& cache);
void media_previous_track(MediaCache& cache);
// 10 seconds forward or back.
void media_seek(MediaCache& cache, bool forward);
inline constexpr double media_seek_step_seconds = 10;

// One poll: reads the current session, fills in the art and icon files,
// replaces the media section and returns a fresh snapshot.
ServicesSnapshot poll_media(MediaCache& cache, SharedServicesState& services);

// The media worker's body: polls, then sleeps 500 ms after each poll, until
// stop (when given) becomes true.
void media_poll_loop(MediaCacheHandle cache, ServicesHandle services, const std::atomic<bool>* stop = nullptr);
inline constexpr int media_poll_interval_ms = 500;

}  // namespace lumox::services
