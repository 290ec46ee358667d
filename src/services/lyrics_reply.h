#pragma once
// Reading one answer of the lyrics service: a JSON array of track records or
// a single record, and the choice of the lines it offers for the track being
// played (the original before a translation).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/lyrics_lines.h"

namespace lumox::services {

// One record of an answer. Its keys are all optional texts (missing and null
// are the same); other keys are skipped; a known key given twice makes the
// record unreadable. An array of exactly four texts or nulls, in this order,
// is a record too.
struct LrcLibTrack {
    std::optional<std::string> track_name;     // "trackName"
    std::optional<std::string> artist_name;    // "artistName"
    std::optional<std::string> synced_lyrics;  // "syncedLyrics"
    std::optional<std::string> plain_lyrics;   // "plainLyrics"
    bool operator==(const LrcLibTrack&) const = default;
};

// The whole text as an array of records / as one record, white space
// around it allowed; nothing when it is not that.
std::optional<std::vector<LrcLibTrack>> read_lrclib_track_list(std::string_view text);
std::optional<LrcLibTrack> read_lrclib_track(std::string_view text);

// Whether a text names a translation: its lower-cased form contains
// "translation", "translated", "english version" or "romanized".
bool has_translation_marker(std::string_view text);

// Lines one answer offers, and whether they look like a translation.
struct LyricsCandidate {
    LyricLines lines;  // never empty
    bool translation = false;
    bool operator==(const LyricsCandidate&) const = default;
};

struct LyricsReply {
    bool readable = false;  // an array of records or one record
    std::optional<LyricsCandidate> candidate;
};

// What an answer offers for the track titled `title` (as played): from an
// array, the first record whose track name is not a translation (unless the
// title itself is one) that has synced lines, else plain lines; failing
// that the first record with any lines, marked as a translation; from a
// single record its synced, else plain lines, marked when its name is a
// translation and the title is not. Logs each step with "[LYRICS-DEBUG]";
// `address` names the question in those lines.
LyricsReply read_lyrics_reply(std::string_view body, std::string_view title, std::string_view address);

}  // namespace lumox::services
