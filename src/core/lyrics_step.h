#pragma once
// The lyrics part of the main tick: for the track playing it shows the
// cached lines with the current one, or a status while they are looked up
// or when there are none, and starts the lookup of a track that is new.
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "services/lyrics_lookup.h"
#include "ui/fwd.h"

namespace lumox::core {

inline constexpr const char* kLyricsReady = "Ready to sync lyrics";
inline constexpr const char* kLyricsLoading = "Loading lyrics...";
inline constexpr const char* kLyricsNone = "No lyrics found.";

// What the step keeps between ticks (part of the main tick's state).
struct LyricsTickState {
    std::shared_ptr<services::LyricsCache> cache = std::make_shared<services::LyricsCache>();
    // Starts a lookup; false when it could not be started. The program
    // starts a worker thread, tests record the request.
    std::function<bool(services::LyricsRequest)> start_lookup = services::start_lyrics_lookup;
    // The lines shown last, kept so that a second tick on the same track
    // neither copies nor converts them again.
    std::string shown_key;
    services::LyricLines shown_lines;
    QStringList shown_texts;
};

// The cache key of a track: title, "::" and artist, lower-cased as a whole
// (two spellings of one track share their lyrics).
std::string lyrics_track_key(const std::string& title, const std::string& artist);

// The index of the last line whose time is at most position + 0.5 s; 0
// before the first line.
int current_lyric_index(const services::LyricLines& lines, double position);

// The step: writes lyric_lines, lyric_line_index, has_lyrics and
// lyrics_status. position is the smoothed playback position in seconds.
void lyrics_step(ui::VedudoWindow& island, LyricsTickState& state, const std::string& title,
                 const std::string& artist, double position, services::LyricsClock::time_point now);

}  // namespace lumox::core
