// Reading LRC and plain lyrics texts into timed lines.
#include "services/lyrics_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "util/utf8.h"

namespace lumox::services {
namespace {

// A text is refused when only white space, note signs, dots, dashes and similar marks are left in
// it, or when the whole trimmed text equals a marker phrase, whatever its case. The phrase must
// match completely: "Music" is dropped, while "Musical Interlude!" and "(Instrumental)" stay
// because of their extra characters.
TEST(LyricText, FillersAndInstrumentalMarksAreNotLyrics) {
    const struct {
        const char* text;
        bool lyric;
    } cases[] = {
        {"Hello", true},
        {"  Hello  ", true},
        {"", false},
        {" \t ", false},
        {"\u3000\u00A0", false},               // ideographic and no-break spaces
        {"\u266A", false},                      // a note sign
        {"\u266B \u266C", false},
        {"...", false},
        {"- - -", false},
        {"__", false},
        {"\u2014 \u2022 \u2026 \u00B7", false},
        {"Instrumental", false},
        {"  INSTRUMENTAL ", false},
        {"Music", false},
        {"musical interlude", false},
        {"Musical Interlude!", true},
        {"(Instrumental)", true},
        {"\u266A la la \u266A", true},
        {"\u200B", true},                        // zero width space is not white space
        {"Ça va", true},
    };
    // The quotes keep the empty and blank cases visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(is_lyric_text(c.text), c.lyric) << "'" << c.text << "'";
}

// The expected lines stand in output order, which is by time and not by place in the text, with
// times in seconds.
struct LrcCase {
    const char* name;
    const char* text;
    LyricLines lines;
};

// A stamp counts as minutes times 60 plus seconds, so [01:02.00] becomes 62. The offset is in
// milliseconds and is subtracted: +500 moves 10 to 9.5, and -250 moves it to 10.25. It applies to
// stamps above its own line too, so it can only be settled once the whole text has been read.
TEST(SyncedLyrics, ReadsTimeTagsAndSkipsEverythingElse) {
    const LrcCase cases[] = {
        {"minutes and seconds", "[00:12.50]First\n[01:02.00]Second", {{12.5, "First"}, {62, "Second"}}},
        {"short forms", "[0:5]a\n[1:2]b\n[00:07.123]c", {{5, "a"}, {7.123, "c"}, {62, "b"}}},
        {"carriage returns and blanks", "  [00:01.00]  One  \r\n\r\n[00:02.00]Two\r\n", {{1, "One"}, {2, "Two"}}},
        {"metadata tags skipped", "[ar:Someone]\n[ti:Song]\n[length: 03:20]\n[00:03.00]Words", {{3, "Words"}}},
        {"hours and blanks in a tag skipped", "[01:02:03]a\n[00: 12]b\n[00 :12]c\n[:12]d\n[00:]e\n[00:04]f",
         {{4, "f"}}},
        {"untagged and unclosed lines skipped", "plain\n[00:01.00 text\n(00:02)x\n[00:03]ok", {{3, "ok"}}},
        {"no lyric text dropped", "[00:01]\u266A\n[00:02]\n[00:03]...\n[00:04]Instrumental\n[00:05]Real",
         {{5, "Real"}}},
        {"several stamps give one line each", "[00:10.00][00:30.00]Chorus\n[00:20.00]Verse",
         {{10, "Chorus"}, {20, "Verse"}, {30, "Chorus"}}},
        {"a later non-time tag stays in the text", "[00:01][x]y", {{1, "[x]y"}}},
        {"lines sorted, equal times keep their order", "[00:09]b\n[00:03]a\n[00:09]c", {{3, "a"}, {9, "b"}, {9, "c"}}},
        {"positive offset shows lines earlier", "[offset:+500]\n[00:10.00]a\n[00:20.00]b", {{9.5, "a"}, {19.5, "b"}}},
        {"negative offset later, anywhere in the file", "[00:10.00]a\n[offset:-250]", {{10.25, "a"}}},
        {"unreadable offset ignored", "[offset:soon]\n[00:10.00]a", {{10, "a"}}},
        {"not-a-number and infinite times skipped", "[nan:00]a\n[00:inf]b\n[00:1e1]c", {{10, "c"}}},
        {"nothing", "", {}},
    };
    // Comparing whole lists checks order, count, times and trimmed texts together.
    for (const LrcCase& c : cases) EXPECT_EQ(synced_lyrics_lines(c.text), c.lines) << c.name;
}

// The five-second step counts kept lines, not source lines: "Third" is the sixth line of the text
// but the third one kept, so it starts at 2 × 5 = 10.
TEST(PlainLyrics, OneLineEveryFiveSeconds) {
    EXPECT_EQ(plain_lyrics_lines("First\n\n  Second  \r\n\u266A\nInstrumental\nThird"),
              (LyricLines{{0, "First"}, {5, "Second"}, {10, "Third"}}));
    EXPECT_EQ(plain_lyrics_lines(" \n...\n"), LyricLines{});
    // Time tags in a plain text are words like any other.
    EXPECT_EQ(plain_lyrics_lines("[00:10]x"), (LyricLines{{0, "[00:10]x"}}));
}

// A reply may hold far more lines than any song (a real one has under 500):
// the earliest kMaxLyricLines are kept, whatever order the text gives them
// in, and each text is cut to the length any outside text keeps.
TEST(LyricLinesCap, KeepsTheEarliestLinesAndShortTexts) {
    // Multiplying before dividing keeps the half: a cap of 1000 would give 2500, where 5 / 2 taken
    // first would give 2000.
    const std::size_t n = kMaxLyricLines * 5 / 2;
    std::string plain, ascending, descending;
    // The index serves as the minute, so the number in each text is also its rank by time. The
    // descending text starts with the highest number; a reader that stopped at the cap would keep
    // the latest lines there.
    for (std::size_t i = 0; i < n; ++i) {
        plain += "line " + std::to_string(i) + "\n";
        ascending += "[" + std::to_string(i) + ":00]up " + std::to_string(i) + "\n";
        descending += "[" + std::to_string(n - 1 - i) + ":00]down " + std::to_string(n - 1 - i) + "\n";
    }
    const struct {
        const char* name;
        LyricLines lines;
        const char* word;
    } cases[] = {
        {"plain", plain_lyrics_lines(plain), "line "},
        {"synced in order", synced_lyrics_lines(ascending), "up "},
        {"synced latest first", synced_lyrics_lines(descending), "down "},
    };
    // Each input must come out as numbers 0 to kMaxLyricLines - 1. The fatal checks end the test
    // at the first mismatch instead of reporting every later line.
    for (const auto& c : cases) {
        ASSERT_EQ(c.lines.size(), kMaxLyricLines) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            ASSERT_EQ(c.lines[i].text, c.word + std::to_string(i)) << c.name << " line " << i;
    }
    // One text under many stamps: every copy is cut (at a character edge).
    std::string stamps;
    for (int i = 0; i < 50; ++i) stamps += "[00:" + std::to_string(i) + "]";
    // The two bytes of the accented letter straddle the limit: its first byte is the last one that
    // fits. Cutting by bytes alone would leave half a character, so the whole letter goes and one
    // byte less than the limit remains.
    const std::string words = std::string(lumox::kMaxOutsideTextBytes - 1, 'a') + "\u00e9 tail";
    const LyricLines many = synced_lyrics_lines(stamps + words);
    ASSERT_EQ(many.size(), 50u);
    for (const LyricLine& line : many) EXPECT_EQ(line.text, std::string(lumox::kMaxOutsideTextBytes - 1, 'a'));
    EXPECT_EQ(plain_lyrics_lines(words), (LyricLines{{0, std::string(lumox::kMaxOutsideTextBytes - 1, 'a')}}));
}

}  // namespace
}  // namespace lumox::services
