/*
 * Polls the current media session into the services state and sends transport commands back to a
 * player. The worker loop runs one poll, reports a changed track, then waits for the players or a
 * timeout whose length depends on whether a moving position is on show. Polls and commands meet in
 * MediaCache, whose mutex guards the last titled track, its session and the decoded art. Between
 * polls the position is computed from the last reading and the steady clock.
 */
#include "services/media.h"

#include <sys/stat.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "services/media_art.h"
#include "util/text.h"
#include "util/utf8.h"

namespace lumox::services {
namespace {

// May be null, so callers test it. The returned shared_ptr keeps the object alive for the length
// of a call or wait.
std::shared_ptr<platform::MediaSessions> sessions() { return platform::current().media_sessions; }

std::atomic<bool> position_shown{false};

// Works on its own copy, so the cached record keeps its playing state.
MediaInfo paused_copy(MediaInfo info) {
    info.playing = false;
    return info;
}

// The art file's picture, decoded again only when the file changed.
std::shared_ptr<const QImage> decoded_art(MediaCache& cache, const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    // The copied art has the same file name for every track, so the path alone would not reveal
    // new art. Change time and size in the key do.
    const std::string key = path + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
                            std::to_string(st.st_mtim.tv_nsec) + '\n' + std::to_string(st.st_size);
    {
        // The lock is dropped before decoding, so a button press does not wait for a large
        // picture.
        std::lock_guard lock(cache.mutex);
        if (cache.art_key == key) return cache.art_image;
    }
    QImage picture(QString::fromStdString(path));
    // A file that cannot be decoded is remembered as null under its key and not tried again at
    // each poll.
    std::shared_ptr<const QImage> image = picture.isNull() ? nullptr : std::make_shared<const QImage>(std::move(picture));
    std::lock_guard lock(cache.mutex);
    cache.art_key = key;
    cache.art_image = image;
    return image;
}

template <typename Command>
void send(MediaCache& cache, Command command) {
    auto media = sessions();
    if (!media) return;
    // The cache lock is already released when the command runs, so a slow player does not block
    // the poll's access to the cache.
    if (auto session = current_media_session(cache)) command(*media, *session);
}

}  // namespace

std::optional<platform::MediaSessionId> current_media_session(MediaCache& cache) {
    {
        std::lock_guard lock(cache.mutex);
        if (cache.session) return cache.session;
    }
    // Used until a titled track has been seen, while the cache holds no session.
    auto media = sessions();
    if (!media || !media->available()) return std::nullopt;
    if (auto state = media->current()) return state->session;
    return std::nullopt;
}

void media_toggle_play_pause(MediaCache& cache) {
    send(cache, [](platform::MediaSessions& m, const platform::MediaSessionId& s) { m.play_pause(s); });
}
void media_next_track(MediaCache& cache) {
    send(cache, [](platform::MediaSessions& m, const platform::MediaSessionId& s) { m.next(s); });
}
void media_previous_track(MediaCache& cache) {
    send(cache, [](platform::MediaSessions& m, const platform::MediaSessionId& s) { m.previous(s); });
}
void media_seek(MediaCache& cache, bool forward) {
    const double offset = forward ? media_seek_step_seconds : -media_seek_step_seconds;
    send(cache, [offset](platform::MediaSessions& m, const platform::MediaSessionId& s) { m.seek_by(s, offset); });
}

ServicesSnapshot poll_media(MediaCache& cache, SharedServicesState& services) {
    auto media = sessions();
    MediaInfo record;
    if (!media || !media->available()) {
        std::lock_guard lock(cache.mutex);
        // If no titled track was ever seen, the record stays blank and is written like that.
        if (cache.last_media) record = paused_copy(*cache.last_media);
        return write_media(services, std::move(record));
    }
    std::optional<platform::MediaSessionId> session;
    if (auto state = media->current()) {
        session = state->session;
        // The player's texts are cut as they enter: no view shows more than
        // a line of them, and a player must not make the program hold
        // megabytes in every copy of the state.
        record.title = capped_outside_text(state->title);
        record.artist = capped_outside_text(state->artist);
        record.album = capped_outside_text(state->album);
        record.app_id = capped_outside_text(state->app_id);
        record.app_name = capped_outside_text(state->app_name);
        record.position = state->position;
        // Taken next to the position and before the icon and art work. Stamped after 0.3 seconds
        // of that work, the computed position would run 0.3 seconds behind.
        record.read_at = media_clock_seconds();
        record.rate = state->rate;
        record.duration = state->duration;
        record.playing = state->playing;
        if (!record.app_id.empty()) record.icon_path = source_icon_for_app(record.app_id);
        if (!state->art_url.empty()) record.art_path = save_art_to_file(state->art_url, media_art_file_name);
        if (!record.art_path.empty()) record.art_image = decoded_art(cache, record.art_path);
    }
    {
        std::lock_guard lock(cache.mutex);
        // No session or a blank title leaves the cache alone and shows the last track as paused.
        if (!is_blank(record.title)) {
            // The session stored is the one whose track was just read, so
            // the buttons act on the player whose track is on show.
            cache.session = session;
            cache.last_media = record;
        } else if (cache.last_media) {
            record = paused_copy(*cache.last_media);
        }
    }
    return write_media(services, std::move(record));
}

bool media_track_differs(const MediaInfo& a, const MediaInfo& b) {
    // The position and read_at are left out because they move with each reading and would make
    // every poll of a playing track look like a change.
    return a.title != b.title || a.artist != b.artist || a.album != b.album || a.app_id != b.app_id ||
           a.app_name != b.app_name || a.icon_path != b.icon_path || a.art_path != b.art_path ||
           a.duration != b.duration || a.playing != b.playing;
}

void media_poll_loop(MediaCacheHandle cache, ServicesHandle services, const std::atomic<bool>* stop,
                     std::function<void()> on_track_change) {
    std::optional<MediaInfo> last;
    // Looked at once per round, so a stop set during a wait takes effect only when that wait ends.
    while (!stop || !stop->load()) {
        MediaInfo read = poll_media(*cache, *services).media;
        // The first poll has nothing to compare with and counts as a change only if it found a
        // title.
        if (on_track_change && (last ? media_track_differs(*last, read) : !is_blank(read.title))) on_track_change();
        // Saved now because read is moved from on the next line.
        const bool playing = read.playing;
        last = std::move(read);
        // Hidden, or paused (its position stands still), nothing is read
        // until a player reports a change.
        const auto longest = position_shown && playing ? std::chrono::milliseconds(media_poll_interval_ms)
                                                       : std::chrono::milliseconds(std::chrono::hours(24));
        // Change or timeout makes no difference, as the next round polls either way.
        if (auto media = sessions()) (void)media->wait_for_change(longest);
        else std::this_thread::sleep_for(std::chrono::milliseconds(media_poll_interval_ms));
    }
}

void set_media_shown(bool shown) {
    // Only the step from hidden to shown wakes the worker, which may be in its 24-hour wait. The
    // flag is stored before the wake, so the next wait is already the short one. Hiding needs no
    // wake, since a short wait soon ends by itself.
    if (position_shown.exchange(shown) == shown || !shown) return;
    if (auto media = sessions()) media->wake();
}

bool media_shown() { return position_shown; }

// The starting point of this clock is arbitrary, so only differences between two values mean
// anything.
double media_clock_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double media_position_at(const MediaInfo& media, double now) {
    if (!media.playing || media.read_at <= 0 || now <= media.read_at) return media.position;
    // Position 60 read at 100 with rate 1 gives 62.5 at 102.5, and 65 with rate 2.
    const double moved = media.position + media.rate * (now - media.read_at);
    // With a length of 180, 181 is held at 180. If the player itself reported 185, the position
    // stays at 185 and does not jump back. A length of zero sets no limit.
    return media.duration > 0 ? std::min(moved, std::max(media.duration, media.position)) : moved;
}

}  // namespace lumox::services
