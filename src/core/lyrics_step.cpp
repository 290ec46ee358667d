/*
 * Decides on each call what the island shows as lyrics: the cached lines with the current one, or
 * a status text. A track's lines are copied from the shared cache once and then served from the
 * tick state. On a cache miss the step marks the key as pending and asks for a lookup, and later
 * calls pick up the result from the cache.
 */
#include "core/lyrics_step.h"

#include <QString>

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

// Lines, index and flag are reset with the status, so nothing of the previous track stays beside
// it.
void show_status(ui::VedudoWindow& island, const char* status) {
    island.set_lyric_lines({});
    island.set_lyric_line_index(0);
    island.set_has_lyrics(false);
    island.set_lyrics_status(QString::fromUtf8(status));
}

}  // namespace

std::string lyrics_track_key(const std::string& title, const std::string& artist) {
    const QByteArray key = QString::fromStdString(title + "::" + artist).toLower().toUtf8();
    return std::string(key.constData(), static_cast<std::size_t>(key.size()));
}

int current_lyric_index(const services::LyricLines& lines, double position) {
    // Lines come in time order, so the scan stops at the first later line.
    int index = 0;
    // With lines at 0, 10 and 20 s, position 9.6 reaches 10.1 and gives index 1, while 9.4 gives
    // 0. An empty list also gives 0.
    for (std::size_t i = 0; i < lines.size() && lines[i].time <= position + 0.5; ++i) index = static_cast<int>(i);
    return index;
}

void lyrics_step(ui::VedudoWindow& island, LyricsTickState& state, const std::string& title,
                 const std::string& artist, double position, services::LyricsClock::time_point now) {
    if (title.empty()) {
        show_status(island, kLyricsReady);
        return;
    }
    const std::string key = lyrics_track_key(title, artist);
    services::LyricsCache& cache = *state.cache;

    // shown_key changes only on a cache hit, so a track still being looked up is searched for
    // again on each call. The lines are copied under the lock and converted after it is released.
    if (key != state.shown_key) {
        bool found = false;
        {
            std::lock_guard map(cache.map_mutex);
            if (const auto entry = cache.lines.find(key); entry != cache.lines.end()) {
                found = true;
                state.shown_lines = entry->second;
            }
        }
        if (found) {
            state.shown_key = key;
            state.shown_texts.clear();
            state.shown_texts.reserve(static_cast<qsizetype>(state.shown_lines.size()));
            for (const services::LyricLine& line : state.shown_lines)
                state.shown_texts.push_back(QString::fromStdString(line.text));
        }
    }

    if (key == state.shown_key) {
        // An entry without lines is an answer too: it shows the "none" status and starts no new
        // lookup.
        if (state.shown_lines.empty()) {
            show_status(island, kLyricsNone);
            return;
        }
        island.set_lyric_lines(state.shown_texts);
        island.set_lyric_line_index(current_lyric_index(state.shown_lines, position));
        island.set_has_lyrics(true);
        island.set_lyrics_status(QString());
        return;
    }

    // Not cached: a lookup is running, waits after a failure, or starts now.
    bool start = false;
    bool waiting = false;
    {
        std::lock_guard pending(cache.pending_mutex);
        if (!cache.pending.count(key)) {
            const auto retry = cache.retry.find(key);
            waiting = retry != cache.retry.end() && now < retry->second.not_before;
            // Check and insert happen under one lock, so only one caller gets start for a key.
            if (!waiting) start = cache.pending.insert(key).second;
        }
    }
    if (waiting) {
        show_status(island, kLyricsNone);
        return;
    }
    // A lookup that could not be started is stored as failed at this time; the loading status
    // still shows for this call.
    if (start && !state.start_lookup({title, artist, key, state.cache}))
        services::store_lyrics_result(cache, key, {services::LookupStatus::Failed, {}}, now);
    show_status(island, kLyricsLoading);
}

}  // namespace lumox::core
