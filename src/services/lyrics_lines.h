#pragma once
// Reading lyrics texts into timed lines: LRC text (time-stamped lines) and
// plain text, which gets one line every five seconds from the start.
#include <string>
#include <string_view>
#include <vector>

namespace lumox::services {

struct LyricLine {
    double time = 0;  // seconds from the start of the track
    std::string text;
    bool operator==(const LyricLine&) const = default;
};
using LyricLines = std::vector<LyricLine>;

// The most lines a lyrics text gives: a real song has under 500, and every
// line kept is held in memory and listed by the lyrics view.
inline constexpr std::size_t kMaxLyricLines = 1000;

// Whether a line carries words: false when, trimmed of white space, it is
// empty, made only of dashes, dots, underscores, bullets, ellipses, middle
// dots and note signs, or reads "instrumental", "music" or "musical
// interlude" in any letter case.
bool is_lyric_text(std::string_view text);

// The timed lines of an LRC text, ordered by time (lines of equal time keep
// the order of the text). A line counts when, trimmed, it starts with one or
// more time tags "[m:s]" (minutes and seconds as decimal numbers, "00:12.50",
// "1:02"): it gives one line per tag with the text after the last tag,
// trimmed, when is_lyric_text accepts it. Other tags (artist, title, tags
// with hours or blanks) are skipped; an "[offset:±ms]" tag moves every line
// earlier by that many milliseconds (later when negative). Lines end at line
// feeds; a carriage return before the feed is dropped. At most the earliest
// kMaxLyricLines are kept, each text cut as capped_outside_text cuts.
LyricLines synced_lyrics_lines(std::string_view lrc);

// The lines of a plain text that is_lyric_text accepts, trimmed, at 0, 5,
// 10 ... seconds; the first kMaxLyricLines, cut as above.
LyricLines plain_lyrics_lines(std::string_view text);

}  // namespace lumox::services
