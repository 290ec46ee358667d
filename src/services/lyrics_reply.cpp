/*
 * Turns the raw body of one answer into lyric lines to offer. The body is checked for nesting
 * depth, repaired to valid UTF-8, then parsed as a list of records and, unless that already gave
 * lines, as a single record. The readers share one Cursor and give up by a Failure exception,
 * which ends in read_whole as an empty optional. The choice between records then rests on
 * translation markers in their names and in the played title.
 */
#include "services/lyrics_reply.h"

#include <QString>

#include <array>
#include <utility>

#include "settings/json_text.h"
#include "util/json_nesting.h"
#include "util/log.h"

namespace lumox::services {
namespace {

using settings::json_text::Cursor;
using settings::json_text::Failure;

// The position in this table is the index that field() takes and the order of values in the array
// form, so all three must change together.
constexpr std::array<std::string_view, 4> kTrackKeys = {"trackName", "artistName", "syncedLyrics", "plainLyrics"};
// Markers must be lower case, because they are looked for in lower-cased text, and plain ASCII,
// because they are compared as Latin-1.
constexpr std::array<std::string_view, 4> kTranslationMarkers = {"translation", "translated", "english version",
                                                                 "romanized"};

// Any index above 2 lands on the plain lyrics, so callers keep it below kTrackKeys.size().
std::optional<std::string>& field(LrcLibTrack& track, std::size_t index) {
    switch (index) {
        case 0: return track.track_name;
        case 1: return track.artist_name;
        case 2: return track.synced_lyrics;
        default: return track.plain_lyrics;
    }
}

// A text or null.
std::optional<std::string> read_optional_text(Cursor& c) {
    const int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    // The "n" is consumed first, so only "ull" is left to match.
    if (p == 'n') {
        c.eat();
        c.parse_ident("ull");
        return std::nullopt;
    }
    if (p != '"') c.fail_invalid_type("a string");
    c.eat();
    return c.parse_str();
}

// Reads one record in either form, an array of four values or an object. A failure here is not
// limited to the record: the exception leaves the list loop as well and makes the whole text
// unreadable.
LrcLibTrack read_track(Cursor& c) {
    LrcLibTrack track;
    const int p = c.skip_ws();
    if (p == -1) c.fail_at_peek("EOF while parsing a value");
    if (p == '[') {
        c.eat();
        bool first = true;
        for (std::size_t i = 0; i < kTrackKeys.size(); ++i) {
            if (!c.next_member(']', first)) c.fail_here("invalid length, expected four values");
            field(track, i) = read_optional_text(c);
        }
        c.end_array();  // a fifth value: "trailing characters"
    } else if (p == '{') {
        c.eat();
        // Kept apart from the fields because a null leaves its field empty. In
        // {"trackName":null,"trackName":"x"} the second key is still caught as a duplicate.
        std::array<bool, 4> seen{};
        bool first = true;
        while (c.next_member('}', first)) {
            if (c.peek() != '"') c.fail_at_peek("key must be a string");
            c.eat();
            const std::string key = c.parse_str();
            std::size_t index = 0;
            while (index < kTrackKeys.size() && kTrackKeys[index] != key) ++index;
            c.object_colon();
            if (index == kTrackKeys.size()) {
                // The value of an unknown key must still be consumed, or the cursor would not
                // stand at the next member.
                c.ignore_value();
                continue;
            }
            if (seen[index]) c.fail_here("duplicate field `" + key + "`");
            seen[index] = true;
            field(track, index) = read_optional_text(c);
        }
        c.end_object();
    } else {
        c.fail_invalid_type("a track record");
    }
    return track;
}

// Runs a reader over the text and accepts its value only if the text ends there. Only Failure
// becomes an empty result, and its message is dropped; other exceptions pass through.
template <class Read>
auto read_whole(std::string_view text, Read read) -> std::optional<decltype(read(std::declval<Cursor&>()))> {
    Cursor c(text);
    try {
        auto value = read(c);
        // Without this check "[] x" would pass as an empty list.
        if (c.skip_ws() != -1) c.fail_at_peek("trailing characters");
        return value;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The body as the service's UTF-8, invalid sequences replaced.
std::string valid_utf8(std::string_view body) {
    // Going through QString turns each invalid sequence into U+FFFD, so the byte FF comes back as
    // EF BF BD and the copy can be longer than the body.
    const QByteArray bytes =
        QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size())).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string flag_text(bool flag) { return flag ? "true" : "false"; }

// The record's synced lines, else its plain lines; logged with `how`.
std::optional<LyricLines> lines_of(const LrcLibTrack& track, const std::string& how_synced,
                                   const std::string& how_plain) {
    // A text that is present may still yield no lines, so the result is tested too before the
    // plain lyrics get their turn.
    if (track.synced_lyrics) {
        LyricLines lines = synced_lyrics_lines(*track.synced_lyrics);
        if (!lines.empty()) {
            log_line("[LYRICS-DEBUG] Successfully parsed " + std::to_string(lines.size()) + how_synced);
            return lines;
        }
    }
    if (track.plain_lyrics) {
        LyricLines lines = plain_lyrics_lines(*track.plain_lyrics);
        if (!lines.empty()) {
            log_line("[LYRICS-DEBUG] Successfully parsed " + std::to_string(lines.size()) + how_plain);
            return lines;
        }
    }
    return std::nullopt;
}

}  // namespace

// An empty array gives an empty vector, which is not the same as the empty optional for unreadable
// text.
std::optional<std::vector<LrcLibTrack>> read_lrclib_track_list(std::string_view text) {
    return read_whole(text, [](Cursor& c) {
        std::vector<LrcLibTrack> tracks;
        const int p = c.skip_ws();
        if (p == -1) c.fail_at_peek("EOF while parsing a value");
        if (p != '[') c.fail_invalid_type("a sequence");
        c.eat();
        bool first = true;
        while (c.next_member(']', first)) tracks.push_back(read_track(c));
        c.end_array();
        return tracks;
    });
}

std::optional<LrcLibTrack> read_lrclib_track(std::string_view text) { return read_whole(text, read_track); }

// Matches anywhere in the text, also inside longer words such as "Translations".
bool has_translation_marker(std::string_view text) {
    const QString lower = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
    for (const std::string_view marker : kTranslationMarkers)
        if (lower.contains(QLatin1String(marker.data(), static_cast<qsizetype>(marker.size())))) return true;
    return false;
}

LyricsReply read_lyrics_reply(std::string_view raw_body, std::string_view title, std::string_view address) {
    LyricsReply reply;
    // Before anything is copied: brackets are the same bytes in any text.
    if (!json_nesting_at_most(raw_body, kMaxOutsideJsonNesting)) {
        log_line("[LYRICS-DEBUG] JSON for '" + std::string(address) + "' is refused: " +
                 json_too_deep_text(kMaxOutsideJsonNesting));
        // The reply goes back unreadable and without a candidate.
        return reply;
    }
    const std::string body = valid_utf8(raw_body);
    const bool title_is_translation = has_translation_marker(title);

    if (const auto tracks = read_lrclib_track_list(body)) {
        reply.readable = true;
        log_line("[LYRICS-DEBUG] Successfully parsed JSON as Vec<LrcLibTrack>, count = " +
                 std::to_string(tracks->size()));
        for (const LrcLibTrack& track : *tracks) {
            // A record without a name counts as an original. For the title "Song", a record "Song
            // (Romanized)" is passed over here even if it has synced lines, and a later "Song"
            // with only plain lines wins.
            const bool eligible =
                !track.track_name || !has_translation_marker(*track.track_name) || title_is_translation;
            if (!eligible) continue;
            if (auto lines = lines_of(track, " synced lyrics lines (original track priority)",
                                      " plain lyrics lines (original track priority)")) {
                reply.candidate = LyricsCandidate{std::move(*lines), false};
                return reply;
            }
        }
        // Reached only when no eligible record had lines. Whatever turns up now is therefore named
        // as a translation while the title is not, which is why it is marked true.
        for (const LrcLibTrack& track : *tracks) {
            if (auto lines = lines_of(track, " synced lyrics lines (fallback)", " plain lyrics lines (fallback)")) {
                reply.candidate = LyricsCandidate{std::move(*lines), true};
                return reply;
            }
        }
    } else {
        log_line("[LYRICS-DEBUG] JSON for '" + std::string(address) + "' is not a Vec<LrcLibTrack>, trying single track");
    }

    // A list with no usable lines comes here too, but cannot pass as a record: list elements are
    // arrays or objects, a record's are texts or nulls. For "[]" the reply thus leaves below,
    // still readable and without a candidate.
    const auto track = read_lrclib_track(body);
    if (!track) {
        log_line("[LYRICS-DEBUG] Failed to parse JSON for '" + std::string(address) + "' as single LrcLibTrack");
        return reply;
    }
    reply.readable = true;
    log_line("[LYRICS-DEBUG] Successfully parsed JSON as single LrcLibTrack");
    // With a single record there is nothing better to prefer, so a translation is offered and
    // marked instead of skipped.
    const bool translation = track->track_name && has_translation_marker(*track->track_name) && !title_is_translation;
    const std::string flag = flag_text(translation) + ")";
    if (auto lines = lines_of(*track, " synced lyrics lines (single track, translation=" + flag,
                              " plain lyrics lines (single track, translation=" + flag))
        reply.candidate = LyricsCandidate{std::move(*lines), translation};
    return reply;
}

}  // namespace lumox::services
