#pragma once
// Following and controlling the media that other programs play. The media
// worker reads the current session into the media section of the services
// state whenever a player reports a change, and every 500 ms while the
// position is on show (the island is open): players do not report their
// position as it moves, so between readings it is derived from the last one
// and the rate. The island's buttons send the transport commands to the
// session that was current when the last titled track was seen.
#include <atomic>
#include <functional>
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
    // The art file last decoded (its path, change time and size) and its picture.
    std::string art_key;
    std::shared_ptr<const QImage> art_image;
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

// Whether two readings show another track or playing state (anything but
// the moving position): what the island must show at once, not at its next
// second.
bool media_track_differs(const MediaInfo& a, const MediaInfo& b);

// The media worker's body: polls, then waits for a change of the players
// (at most 500 ms while the position is shown and moves), until stop (when
// given) becomes true. After a poll whose track or playing state differs
// from the one before, on_track_change (when given) is called on the worker.
void media_poll_loop(MediaCacheHandle cache, ServicesHandle services, const std::atomic<bool>* stop = nullptr,
                     std::function<void()> on_track_change = {});
inline constexpr int media_poll_interval_ms = 500;

// Whether the island shows the position now; becoming shown reads the
// session at once.
void set_media_shown(bool shown);
bool media_shown();

// Seconds on the steady clock, the clock of MediaInfo::read_at.
double media_clock_seconds();
// The position at now (media_clock_seconds()): while playing it has moved
// on from the reading by the rate, up to the length when one is known.
double media_position_at(const MediaInfo& media, double now);

}  // namespace lumox::services
