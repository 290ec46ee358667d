// The lyrics step of the main tick: statuses, the current line, and when a
// lookup starts.
#include "core/lyrics_step.h"

#include <gtest/gtest.h>

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

using namespace std::chrono_literals;
using services::LookupStatus;
using services::LyricLines;
using services::LyricsRequest;

class LyricsStep : public ::testing::Test {
protected:
    LyricsStep() {
        // Stands in for the real lookup: it records the request and does no work, so a track stays
        // pending until finish() is called. Setting start_succeeds to false imitates a lookup that
        // could not start.
        state.start_lookup = [this](LyricsRequest r) {
            started.push_back(r);
            return start_succeeds;
        };
    }
    void tick(const std::string& title, const std::string& artist, double position = 0) {
        lyrics_step(island, state, title, artist, position, now);
    }
    // Plays the part of a completed lookup by storing its result in the shared cache at the
    // current test time. The island is not touched, so another tick() is needed before anything
    // shows. The capture keeps what the store prints out of the test output.
    void finish(const std::string& key, LookupStatus status, LyricLines lines = {}) {
        testing::internal::CaptureStdout();
        services::store_lyrics_result(*state.cache, key, {status, std::move(lines)}, now);
        testing::internal::GetCapturedStdout();
    }
    QString status() const { return island.get_lyrics_status(); }

    ui::VedudoWindow island;
    LyricsTickState state;
    std::vector<LyricsRequest> started;
    bool start_succeeds = true;
    // Time moves only when a test adds to it, so pauses are checked exactly and without waiting.
    services::LyricsClock::time_point now = services::LyricsClock::time_point{} + 100s;
};

TEST_F(LyricsStep, NoTitleIsReadyAndStartsNothing) {
    // The artist is filled in on purpose: a missing title alone is enough to skip the lookup.
    tick("", "Band");
    EXPECT_EQ(status(), "Ready to sync lyrics");
    EXPECT_FALSE(island.get_has_lyrics());
    EXPECT_TRUE(started.empty());
}

TEST_F(LyricsStep, ANewTrackIsLookedUpOnceThenShown) {
    tick("Song", "Band");
    tick("Song", "Band");
    ASSERT_EQ(started.size(), 1u) << "a running lookup is not started again";
    EXPECT_EQ(started[0].title, "Song");
    EXPECT_EQ(started[0].artist, "Band");
    // The cache key is the lower-cased title and artist joined by two colons; finish() must be
    // given this same form.
    EXPECT_EQ(started[0].key, "song::band");
    EXPECT_EQ(started[0].cache, state.cache);
    EXPECT_EQ(status(), "Loading lyrics...");
    EXPECT_FALSE(island.get_has_lyrics());

    finish("song::band", LookupStatus::Found, {{0, "zero"}, {10, "ten"}, {20, "twenty"}});
    // A line becomes current half a second before its own time: for the line at 10, position 9.4
    // still gives index 0 and 9.5 gives 1.
    tick("Song", "Band", 9.4);
    EXPECT_TRUE(island.get_has_lyrics());
    EXPECT_EQ(status(), "");
    EXPECT_EQ(island.get_lyric_lines(), (QStringList{"zero", "ten", "twenty"}));
    EXPECT_EQ(island.get_lyric_line_index(), 0);
    tick("Song", "Band", 9.5);
    EXPECT_EQ(island.get_lyric_line_index(), 1);
    tick("Song", "Band", 25);
    EXPECT_EQ(island.get_lyric_line_index(), 2);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(LyricsStep, CurrentLineIndex) {
    // The first line starts at 3, yet earlier and negative positions also give 0. With the
    // half-second lead, 19.6 already reaches the line at 20, and positions past the end stay on
    // the last line. An empty list gives 0 too, so the index alone does not prove that a line
    // exists.
    const LyricLines lines{{3, "a"}, {10, "b"}, {20, "c"}};
    const struct {
        double position;
        int index;
    } cases[] = {{0, 0}, {2.4, 0}, {2.5, 0}, {9.49, 0}, {9.5, 1}, {19.6, 2}, {1e9, 2}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(current_lyric_index(lines, c.position), c.index) << c.position;
    EXPECT_EQ(current_lyric_index({}, 5), 0);
}

TEST_F(LyricsStep, TracksDifferingInLetterCaseShareOneEntry) {
    // The umlaut shows that lower-casing must reach beyond ASCII letters.
    EXPECT_EQ(lyrics_track_key("Ärger", "BAND"), "ärger::band");
    tick("SONG", "band");
    finish("song::band", LookupStatus::Found, {{0, "x"}});
    tick("song", "BAND");
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(island.get_has_lyrics());
}

TEST_F(LyricsStep, DefiniteNoneIsShownAndNeverAskedAgain) {
    tick("Song", "Band");
    finish("song::band", LookupStatus::NoLyrics);
    // A day is far longer than the pause after a failure, so this separates a final answer from
    // one that is retried.
    now += 24h;
    tick("Song", "Band");
    EXPECT_EQ(status(), "No lyrics found.");
    EXPECT_FALSE(island.get_has_lyrics());
    EXPECT_TRUE(island.get_lyric_lines().isEmpty());
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(LyricsStep, AFailedLookupIsAskedAgainAfterItsPause) {
    tick("Song", "Band");
    finish("song::band", LookupStatus::Failed);
    // A failure shows the same text as a definite none; the two differ only in whether the lookup
    // is started again later.
    tick("Song", "Band");
    EXPECT_EQ(status(), "No lyrics found.");
    EXPECT_EQ(started.size(), 1u);
    // The pause is 30 s and its end is inclusive: nothing starts at 29 s, and one more second is
    // enough.
    now += 29s;
    tick("Song", "Band");
    EXPECT_EQ(started.size(), 1u);
    now += 1s;
    tick("Song", "Band");
    EXPECT_EQ(started.size(), 2u) << "asked again once the pause is over";
    EXPECT_EQ(status(), "Loading lyrics...");
    finish("song::band", LookupStatus::Found, {{0, "back"}});
    tick("Song", "Band");
    EXPECT_EQ(island.get_lyric_lines(), QStringList{"back"});
}

TEST_F(LyricsStep, ALookupThatCannotStartWaitsLikeAFailure) {
    start_succeeds = false;
    tick("Song", "Band");
    // A refused start must take the key out of pending, because no result will ever arrive to do
    // so. The second tick then finds a failure still in its pause and does not try again.
    EXPECT_TRUE(state.cache->pending.empty()) << "the track is not left loading for the whole run";
    tick("Song", "Band");
    EXPECT_EQ(status(), "No lyrics found.");
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(LyricsStep, ATrackChangeGoesBackToLoadingThenToTheOtherLines) {
    tick("One", "Band");
    finish("one::band", LookupStatus::Found, {{0, "first"}});
    tick("One", "Band");
    EXPECT_TRUE(island.get_has_lyrics());
    // The old lines must go in the same tick as the track change, or the new track would show the
    // previous one's lyrics.
    tick("Two", "Band");
    EXPECT_FALSE(island.get_has_lyrics());
    EXPECT_TRUE(island.get_lyric_lines().isEmpty());
    EXPECT_EQ(status(), "Loading lyrics...");
    // The second track is still pending here; the first comes from the cache, so the count stays
    // at one lookup per track.
    tick("One", "Band");
    EXPECT_EQ(island.get_lyric_lines(), QStringList{"first"}) << "back to a cached track";
    EXPECT_EQ(started.size(), 2u);
}

}  // namespace
}  // namespace lumox::core
