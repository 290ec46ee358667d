// Reading one answer of the lyrics service and choosing its lines.
#include "services/lyrics_reply.h"

#include <gtest/gtest.h>

namespace lumox::services {
namespace {

TEST(LrcLibRecords, ObjectAndFourValueArrayFormsOnly) {
    // The members are given in the order track name, artist, synced text, plain text. The
    // four-value array form uses the same order, so ["T","A",null,"x"] leaves only the third one
    // empty.
    const LrcLibTrack full{"T", "A", "[00:01]x", "x"};
    const struct {
        const char* name;
        const char* text;
        // No value means that the text was refused. That differs from a record with four empty
        // members, which is what "{}" reads as.
        std::optional<LrcLibTrack> track;
    } cases[] = {
        {"object", R"({"trackName":"T","artistName":"A","syncedLyrics":"[00:01]x","plainLyrics":"x"})", full},
        {"other keys skipped, white space around",
         " \n{\"id\":7,\"trackName\":\"T\",\"duration\":3.5,\"artistName\":\"A\",\"instrumental\":false,"
         "\"syncedLyrics\":\"[00:01]x\",\"plainLyrics\":\"x\",\"extra\":{\"a\":[1,null]}}\t",
         full},
        {"missing and null are none", R"({"trackName":null,"plainLyrics":"p"})", LrcLibTrack{{}, {}, {}, "p"}},
        {"empty object", "{}", LrcLibTrack{}},
        {"four-value array", R"(["T","A",null,"x"])", LrcLibTrack{"T", "A", {}, "x"}},
        {"three values", R"(["T","A",null])", std::nullopt},
        {"five values", R"(["T","A",null,"x",null])", std::nullopt},
        {"known key twice", R"({"plainLyrics":"a","plainLyrics":"b"})", std::nullopt},
        {"unknown key twice is fine", R"({"id":1,"id":2})", LrcLibTrack{}},
        {"a number where text belongs", R"({"trackName":5})", std::nullopt},
        {"text after the record", R"({} {})", std::nullopt},
        {"not JSON", "<html>busy</html>", std::nullopt},
        {"truncated", R"({"trackName":"T")", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(read_lrclib_track(c.text), c.track) << c.name;

    // An empty list is a successful read of zero records, so it must equal an empty vector and not
    // count as a refusal.
    EXPECT_EQ(read_lrclib_track_list("[]"), std::vector<LrcLibTrack>{});
    // The two record forms may be mixed in one list, and the result keeps the order of the
    // elements.
    EXPECT_EQ(read_lrclib_track_list(R"([{"trackName":"T"}, ["a",null,null,null]])"),
              (std::vector<LrcLibTrack>{{"T", {}, {}, {}}, {"a", {}, {}, {}}}));
    // One unreadable element refuses the whole list; the good record before the 3 is not returned
    // on its own.
    EXPECT_FALSE(read_lrclib_track_list(R"([{"trackName":"T"}, 3])"));
    // A lone object has to fail here, because read_lyrics_reply tries the list form first and goes
    // on to the single record only after that refusal.
    EXPECT_FALSE(read_lrclib_track_list(R"({"trackName":"T"})"));
}

TEST(LrcLibRecords, TranslationMarkers) {
    // Letter case does not matter, and the marker may stand anywhere in the name, in brackets or
    // not.
    EXPECT_TRUE(has_translation_marker("Song (English Version)"));
    EXPECT_TRUE(has_translation_marker("SONG ROMANIZED"));
    EXPECT_TRUE(has_translation_marker("translated"));
    EXPECT_TRUE(has_translation_marker("Translation"));
    // The language name alone is no marker, so a song that is simply called "English" still counts
    // as an original.
    EXPECT_FALSE(has_translation_marker("English"));
    EXPECT_FALSE(has_translation_marker("Song"));
}

// The last two members answer separate questions. Valid JSON without usable lines is readable with
// no candidate, while broken JSON or an HTML page is not readable at all.
struct ReplyCase {
    const char* name;
    const char* title;
    const char* body;
    bool readable;
    std::optional<LyricsCandidate> candidate;
};

// A record counts as a translation only when its name carries a marker and the wanted title does
// not. In a list the first record that is no translation wins, and a translation is taken, with
// its flag set, when nothing else is there.
TEST(LyricsReply, ChoosesTheOriginalBeforeATranslation) {
    // A line is its start in seconds and its text, so "[00:02]two" becomes {2, "two"}.
    const LyricLines synced{{1, "one"}, {2, "two"}};
    // Plain text has no times, so the lines get made-up ones five seconds apart: "one\ntwo" starts
    // at 0 and 5.
    const LyricLines plain{{0, "one"}, {5, "two"}};
    const LyricLines roman{{1, "roman"}};
    // For the title "Song", a list of "Song (Romanized)" and "Song" gives the second record, since
    // the first is passed over. For "Song romanized" the same order gives the first record, with
    // the flag false, because the marker was asked for.
    const ReplyCase cases[] = {
        {"single record, synced", "Song", R"({"trackName":"Song","syncedLyrics":"[00:01]one\n[00:02]two","plainLyrics":"x"})",
         true, LyricsCandidate{synced, false}},
        {"single record, plain only", "Song", R"({"trackName":"Song","syncedLyrics":null,"plainLyrics":"one\ntwo"})",
         true, LyricsCandidate{plain, false}},
        {"synced without usable lines falls back to plain", "Song",
         R"({"syncedLyrics":"[ar:x]\n[00:01]\u266a","plainLyrics":"one\ntwo"})", true, LyricsCandidate{plain, false}},
        {"single record named as a translation", "Song", R"x({"trackName":"Song (Romanized)","syncedLyrics":"[00:01]roman"})x",
         true, LyricsCandidate{roman, true}},
        {"single translation asked for by the title", "Song Romanized",
         R"x({"trackName":"Song (Romanized)","syncedLyrics":"[00:01]roman"})x", true, LyricsCandidate{roman, false}},
        {"record without lines", "Song", R"({"trackName":"Song","instrumental":true})", true, std::nullopt},
        {"array: the original after a translation", "Song",
         R"x([{"trackName":"Song (Romanized)","syncedLyrics":"[00:01]roman"},{"trackName":"Song","syncedLyrics":"[00:01]one\n[00:02]two"}])x",
         true, LyricsCandidate{synced, false}},
        {"array: a title that is a translation takes the first", "Song romanized",
         R"x([{"trackName":"Song (Romanized)","syncedLyrics":"[00:01]roman"},{"trackName":"Song","syncedLyrics":"[00:01]one"}])x",
         true, LyricsCandidate{roman, false}},
        {"array: only translations, marked", "Song",
         R"x([{"trackName":"Song (English Version)","syncedLyrics":"[00:01]roman"}])x", true, LyricsCandidate{roman, true}},
        {"array: a record without a name is eligible", "Song",
         R"([{"trackName":null,"plainLyrics":"one\ntwo"}])", true, LyricsCandidate{plain, false}},
        {"array: synced of a later record does not beat plain of an earlier", "Song",
         R"([{"plainLyrics":"one\ntwo"},{"syncedLyrics":"[00:01]one\n[00:02]two"}])", true,
         LyricsCandidate{plain, false}},
        {"empty array", "Song", "[]", true, std::nullopt},
        {"a four-text array is one record", "Song", R"(["Song","A","[00:01]one\n[00:02]two",null])", true,
         LyricsCandidate{synced, false}},
        {"error object of the service", "Song", R"({"code":404,"name":"TrackNotFound","message":"Failed"})", true,
         std::nullopt},
        {"malformed JSON", "Song", R"({"trackName":"Song","syncedLyrics":"[00:01]one)", false, std::nullopt},
        {"HTML page", "Song", "<!doctype html><p>Offline</p>", false, std::nullopt},
        {"invalid UTF-8 replaced, still read", "Song", "{\"plainLyrics\":\"caf\xE9\"}", true,
         LyricsCandidate{{{0, "caf\uFFFD"}}, false}},
    };
    for (const ReplyCase& c : cases) {
        // Reading prints its steps to standard output. GoogleTest allows one capture at a time, so
        // each capture is ended within the same turn of the loop, before the checks print
        // anything.
        testing::internal::CaptureStdout();
        const LyricsReply reply = read_lyrics_reply(c.body, c.title, "addr");
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(reply.readable, c.readable) << c.name;
        EXPECT_EQ(reply.candidate, c.candidate) << c.name;
    }
}

TEST(LyricsReply, LogsEachReadingStep) {
    testing::internal::CaptureStdout();
    read_lyrics_reply(R"({"trackName":"S","plainLyrics":"a"})", "S", "http://x/api/get");
    const std::string log = testing::internal::GetCapturedStdout();
    // The whole output is compared, so wording and order are both fixed: the list attempt fails,
    // the single record parses, and then the lines are counted. The body "a" is one plain line,
    // and neither the name nor the title "S" holds a marker, hence translation=false. The address
    // argument appears as the quoted label.
    EXPECT_EQ(log,
              "[LYRICS-DEBUG] JSON for 'http://x/api/get' is not a Vec<LrcLibTrack>, trying single track\n"
              "[LYRICS-DEBUG] Successfully parsed JSON as single LrcLibTrack\n"
              "[LYRICS-DEBUG] Successfully parsed 1 plain lyrics lines (single track, translation=false)\n");
}

}  // namespace
}  // namespace lumox::services
