/*
 * Covers the way from a player's media report to the texts, progress, pictures and accent colour
 * on the island, and the way back from the media buttons to the player. The pure helpers for
 * position, time text and accent are tested with tables first. The fixture then drives
 * update_now_playing with chosen times, where NowPlayingState carries the last track, position and
 * play hold from one tick to the next. The button test uses real timers, so it has to run the Qt
 * event loop for a delayed skip to be sent.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <limits>

#include "core/media_actions.h"
#include "core/now_playing.h"
#include "platform/fake/fake_media_sessions.h"
#include "platform/platform.h"
#include "support/temp_dir.h"
#include "ui/vedudo_window.h"

using namespace lumox;
using core::Clock;
using services::MediaInfo;

TEST(NowPlaying, SmoothedPosition) {
    struct Case {
        const char* what;
        double previous, reported, duration, elapsed;
        bool playing, changed;
        double expected;
    };
    // While playing, the bar advances by the elapsed time plus a quarter of the gap between the
    // reported and the previous position. For 10, 12 and 1 s that is 1 + 0.25 * 2 = 1.5. The
    // advance is held between a tenth and twice the elapsed time: with 7.1 reported after 0.2 s,
    // 0.2 - 0.725 is negative, so 0.02 is used. A gap of 3 s or more, a pause or a new track takes
    // the reported position directly.
    const Case cases[] = {
        {"2 s ahead, 1 s elapsed: advance 1.5", 10, 12, 100, 1, true, false, 11.5},
        {"on time", 10, 10, 100, 1, true, false, 11},
        {"far behind the clock: at least a tenth", 10, 7.1, 100, 0.2, true, false, 10.02},
        {"far ahead of the clock: at most twice", 10, 12.9, 100, 0.5, true, false, 11},
        {"jump back 5 s (a seek)", 30, 25, 100, 1, true, false, 25},
        {"drift of exactly 3 s", 10, 13, 100, 1, true, false, 13},
        {"paused", 10, 10.2, 100, 1, false, false, 10.2},
        {"new track", 50, 0, 100, 1, true, true, 0},
        {"beyond the length", 101, 100, 100, 1, true, false, 100},
        {"first tick after start", 0, 42, 100, 0, true, false, 42},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(core::smooth_position(c.previous, c.reported, c.duration, c.elapsed, c.playing, c.changed),
                    c.expected, 1e-9)
            << c.what;
    }
}

// The position is read often only while the open island shows it.
TEST(NowPlaying, PositionShownOnlyOnTheHomeAndMediaTabs) {
    struct Case {
        bool expanded;
        const char *tab, *previous;
        bool shown;
    };
    // The tab being left counts as well as the active one: clock after media still shows the
    // position, and so does home after stats. A collapsed island shows it on no tab, whatever the
    // two names are.
    const Case cases[] = {{false, "home", "", false},  {true, "home", "", true},      {true, "media", "", true},
                          {true, "clock", "", false},  {true, "stats", "", false},   {true, "drop", "", false},
                          {true, "clock", "media", true}, {true, "home", "stats", true}, {false, "media", "home", false}};
    for (const Case& c : cases) {
        ui::VedudoWindow island;
        island.set_expanded(c.expanded);
        island.set_active_tab(c.tab);
        island.set_previous_tab(c.previous);
        EXPECT_EQ(core::media_position_shown(island), c.shown) << c.tab << " after " << c.previous << " " << c.expanded;
    }
}

TEST(NowPlaying, TimeTexts) {
    struct Case {
        double seconds;
        bool round;
        const char* text;
    };
    // Rounding happens on whole seconds before the split into minutes, so 59.6 becomes 60 and
    // reads 1:00, not 0:60. Minutes are not carried into hours: 3665 s is 61:05. Negative and NaN
    // input read as 0:00, and 2147483647 s is 35791394 minutes and 7 seconds.
    const Case cases[] = {
        {59.6, true, "1:00"}, {59.6, false, "0:59"},  {187, false, "3:07"},  {3665, true, "61:05"},
        {0, true, "0:00"},    {-4, true, "0:00"},     {std::nan(""), true, "0:00"},
        {1e12, false, "35791394:07"},  // saturates at the largest 32-bit count
    };
    for (const Case& c : cases) EXPECT_EQ(core::media_time_text(c.seconds, c.round), c.text) << c.seconds;
}

TEST(NowPlaying, AccentFromCover) {
    struct Case {
        const char* what;
        QImage image;
        QColor expected;
    };
    // The picture is reduced to 32 x 32 cells before colours are compared, so on this 64 x 64
    // image each cell covers 2 x 2 pixels. Grey has no saturation to pick, which leaves the
    // average as the result.
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(QColor(120, 120, 120));
    QImage half(64, 32, QImage::Format_RGB32);  // left dark grey, right white
    half.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) half.setPixelColor(x, y, QColor(10, 20, 30));
    QImage vivid = grey.copy();
    for (int y = 0; y < 2; ++y)  // a 2 x 2 block becomes one reduced pixel
        for (int x = 40; x < 42; ++x) vivid.setPixelColor(x, y, QColor(200, 40, 40));
    // The dull red lands in cell column 5, row 5 and the vivid one in column 20, row 0. With two
    // coloured candidates the choice has to come from their scores, not from one being the last
    // met row by row.
    QImage dull_and_vivid = vivid.copy();
    for (int y = 10; y < 12; ++y)
        for (int x = 10; x < 12; ++x) dull_and_vivid.setPixelColor(x, y, QColor(150, 110, 110));
    // 1.5 source columns per cell: the cell over columns 24 and 25 sees one
    // black column and half a white one, (0 + 127.5) / 1.5 = 85.
    QImage split(48, 48, QImage::Format_RGB32);
    // In each row cells 0 to 15 are black, cell 16 is the mixed one at 85 and the other 15 are
    // white. That gives (85 + 3825) / 32 = 122.19, cut to 122. Picking single source pixels
    // instead of weighting by area would miss the 85.
    split.fill(Qt::white);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 25; ++x) split.setPixelColor(x, y, Qt::black);
    QImage odd(3, 3, QImage::Format_RGB32);  // enlarged: every cell is one source pixel
    odd.fill(QColor(0, 0, 255));
    const Case cases[] = {
        {"all grey: the average", grey, QColor(120, 120, 120)},
        {"no qualifying pixel: integer average", half, QColor((10 + 255) / 2, (20 + 255) / 2, (30 + 255) / 2)},
        {"the vivid block wins", vivid, QColor(200, 40, 40)},
        {"the higher score wins", dull_and_vivid, QColor(200, 40, 40)},
        {"fractional edges: (85 + 15 * 255) * 32 / 1024", split, QColor(122, 122, 122)},
        {"small picture", odd, QColor(0, 0, 255)},
        {"empty picture: black", QImage(), QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const QColor got = core::pick_accent_color(c.image);
        EXPECT_EQ(got.rgb(), c.expected.rgb()) << c.what << " got " << got.name().toStdString();
        // QColor::rgb() reports an opaque value whatever the alpha is, so the comparison above
        // cannot notice a transparent result.
        EXPECT_EQ(got.alpha(), 255) << c.what;
    }
}

namespace {

// Holds one island and one state for a whole test, so successive ticks build on each other as they
// do in the running program. Time is passed in as an offset from t0; a tick at 2.6 needs no
// waiting, but the offsets within a test should not go backwards.
class NowPlayingTick : public ::testing::Test {
protected:
    MediaInfo track(const std::string& title, double position, bool playing = true) {
        MediaInfo m;
        m.title = title;
        m.artist = "Artist";
        m.album = "Album";
        m.app_id = "mpv";
        m.position = position;
        m.duration = 200;
        m.playing = playing;
        return m;
    }
    core::NowPlayingTick tick(const MediaInfo& m, double at_seconds, const std::string& accent = "#112233",
                              bool adaptive = true) {
        return core::update_now_playing(island, state, m, accent, adaptive,
                                        t0 + std::chrono::milliseconds(static_cast<long>(at_seconds * 1000)));
    }
    // PNG is lossless, so the tests can compare exact pixel colours after loading. Saving under a
    // name already used replaces the file while the path stays the same, which the track change
    // test depends on.
    std::string save(const char* name, QColor color) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        const auto path = (tmp / name).string();
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }
    test::TempDir tmp;
    ui::VedudoWindow island;
    core::NowPlayingState state;
    Clock::time_point t0 = Clock::now();
};

TEST_F(NowPlayingTick, TextsProgressAndTimes) {
    MediaInfo m = track(" Title ", 59.6);
    m.app_name = "mpv Media Player";
    tick(m, 0);
    EXPECT_EQ(island.get_media_title(), " Title ");
    EXPECT_EQ(island.get_media_artist(), "Artist");
    EXPECT_EQ(island.get_media_album(), "Album");
    EXPECT_EQ(island.get_media_source_name(), "mpv Media Player");
    EXPECT_TRUE(island.get_media_playing());
    EXPECT_EQ(island.get_media_elapsed_text(), "1:00");
    EXPECT_EQ(island.get_media_length_text(), "3:20");
    // 59.6 of 200 s is 29.8 percent: the bar uses the exact position, although the text beside it
    // is rounded to 1:00.
    EXPECT_NEAR(island.get_media_progress(), 29.8, 1e-9);

    // The same track a second later, reported 0.4 s on: the bar moves on.
    m.position = 60;
    const auto t = tick(m, 1);
    EXPECT_FALSE(t.track_changed);
    // The gap of 0.4 s is measured from the previously shown 59.6, which gives 60.7 and not the
    // reported 60.
    EXPECT_NEAR(t.position, 59.6 + 1 + 0.25 * 0.4, 1e-9);

    // A stream without length; a player without name shows its id.
    m.duration = 0;
    m.app_name.clear();
    tick(m, 2);
    EXPECT_EQ(island.get_media_progress(), 0);
    EXPECT_EQ(island.get_media_elapsed_text(), "0:00");
    EXPECT_EQ(island.get_media_length_text(), "0:00");
    EXPECT_EQ(island.get_media_source_name(), "mpv");
    // Progress is clamped to 100.
    m.duration = 10;
    m.position = 50;
    tick(m, 3);
    EXPECT_EQ(island.get_media_progress(), 100);
}

TEST_F(NowPlayingTick, PlayPressHoldsAgainstOlderReports) {
    MediaInfo m = track("Song", 10, true);
    tick(m, 0);
    // The button flipped the island to paused and set the hold.
    island.set_media_playing(false);
    // The hold stores the moment of the press, not its end. Reports that contradict the button are
    // ignored until the press is old enough; the ticks at 1.4 s and 1.6 s of age enclose that
    // limit.
    state.play_hold = t0 + std::chrono::seconds(1);
    tick(m, 1.5);  // 0.5 s old, player still says playing: kept
    EXPECT_FALSE(island.get_media_playing());
    tick(m, 2.4);  // 1.4 s old: still kept
    EXPECT_FALSE(island.get_media_playing());
    tick(m, 2.6);  // 1.6 s old: the player's state wins
    EXPECT_TRUE(island.get_media_playing());
    EXPECT_FALSE(state.play_hold);

    // A player that agrees ends the hold at once.
    island.set_media_playing(false);
    state.play_hold = t0 + std::chrono::seconds(3);
    m.playing = false;
    tick(m, 3.1);
    EXPECT_FALSE(state.play_hold);
    m.playing = true;
    // Only 0.2 s after the press, a hold still in force would keep the island paused. Following
    // the report here proves that the agreeing tick removed it.
    tick(m, 3.2);
    EXPECT_TRUE(island.get_media_playing());
}

TEST_F(NowPlayingTick, PicturesAndAccent) {
    const std::string art = save("art.png", QColor(200, 40, 40));
    const std::string icon = save("icon.png", Qt::green);
    MediaInfo m = track("Song", 0);
    m.art_path = art;
    m.icon_path = icon;
    tick(m, 0);
    EXPECT_TRUE(island.get_has_album_art());
    EXPECT_TRUE(island.get_has_source_icon());
    EXPECT_EQ(island.get_source_icon().pixelColor(0, 0).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(200, 40, 40).rgb());

    // Adaptive accent off: the appearance colour.
    tick(m, 1, "#112233", false);
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(0x11, 0x22, 0x33).rgb());
    EXPECT_TRUE(island.get_has_album_art());

    // Same art path, next track: the file is read again.
    save("art.png", QColor(40, 40, 200));
    m.title = "Next Song";
    // The new title is what marks the track as changed; the path alone gives no sign that the file
    // behind it is different.
    tick(m, 2, "#112233", true);
    EXPECT_EQ(island.get_album_art().pixelColor(0, 0).rgb(), QColor(40, 40, 200).rgb());
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(40, 40, 200).rgb());

    // Unreadable files clear the flags and keep the old pictures.
    const QImage old_art = island.get_album_art();
    test::write_file(tmp / "broken.png", "not a picture");
    m.art_path = (tmp / "broken.png").string();
    m.icon_path = (tmp / "broken.png").string();
    tick(m, 3, "#112233", true);
    EXPECT_FALSE(island.get_has_album_art());
    EXPECT_FALSE(island.get_has_source_icon());
    // Equal cache keys mean the same image data, so this also rules out a reload that happens to
    // have the same pixels.
    EXPECT_EQ(island.get_album_art().cacheKey(), old_art.cacheKey());
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(0x11, 0x22, 0x33).rgb());

    // A picture the media worker decoded is shown as it is: no file is read.
    QImage decoded(4, 4, QImage::Format_RGB32);
    decoded.fill(QColor(20, 160, 60));
    // This file is never written, so the green can only come from art_image. The path is still set
    // to show that the decoded picture takes precedence over it.
    m.art_path = (tmp / "gone.png").string();
    m.art_image = std::make_shared<const QImage>(decoded);
    m.title = "Decoded Song";
    tick(m, 3.5, "#112233", true);
    EXPECT_TRUE(island.get_has_album_art());
    EXPECT_EQ(island.get_album_art().pixelColor(0, 0).rgb(), QColor(20, 160, 60).rgb());
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(20, 160, 60).rgb());
    // Without this reset the next tick would still have a picture, and the case without art would
    // not be reached.
    m.art_image.reset();

    // No art: the appearance colour (an unparsable one gives white).
    m.art_path.clear();
    m.icon_path.clear();
    tick(m, 4, "not a colour", true);
    EXPECT_FALSE(island.get_has_album_art());
    EXPECT_FALSE(island.get_has_source_icon());
    EXPECT_EQ(island.get_accent_color().rgb(), QColor(Qt::white).rgb());
}

TEST(MediaButtons, SkipFadesAndSendsOnceAndPlayPauseHolds) {
    // The test keeps its own pointer to the fake so it can read the recorded commands after the
    // platform has taken it. The handlers find the player through the session id in the cache,
    // which is why it appears in each command.
    auto sessions = std::make_shared<platform::FakeMediaSessions>();
    platform::Platform saved = platform::current();
    platform::Platform p;
    p.media_sessions = sessions;
    platform::install(p);

    ui::VedudoWindow island;
    auto cache = services::make_media_cache();
    cache->session = platform::MediaSessionId{":1.5"};
    auto now_playing = std::make_shared<core::NowPlayingState>();
    core::install_media_handlers(island, cache, now_playing);

    // A skip first fades the track info out and sends its command when the fade ends. The opacity
    // therefore drops at once while the command list stays empty, and a second press in that time
    // takes the place of the first.
    island.invoke_media_next();
    EXPECT_EQ(island.get_media_info_opacity(), 0.0);
    island.invoke_media_next();  // within the fade: replaces the first press
    EXPECT_TRUE(sessions->commands().empty());
    // qWait runs the event loop, without which the fade timer could not fire; the extra 100 ms
    // allows for a late timer.
    QTest::qWait(core::skip_fade_ms + 100);
    EXPECT_EQ(sessions->commands(), std::vector<std::string>{"next :1.5"});
    EXPECT_EQ(island.get_media_info_opacity(), 1.0);

    island.invoke_media_previous();
    island.invoke_media_next();  // the later press decides
    QTest::qWait(core::skip_fade_ms + 100);
    EXPECT_EQ(sessions->commands().back(), "next :1.5");
    EXPECT_EQ(sessions->commands().size(), 2u);

    const auto before = Clock::now();
    island.invoke_media_play_pause();
    ASSERT_TRUE(now_playing->play_hold);
    EXPECT_GE(*now_playing->play_hold, before);
    island.invoke_media_seek_forward();
    island.invoke_media_seek_back();
    const std::vector<std::string> tail{"play_pause :1.5", "seek_by :1.5 10", "seek_by :1.5 -10"};
    const auto all = sessions->commands();
    // Two skips and three direct commands. Play/pause and seeking are recorded without any wait in
    // between, and the size must be certain before stepping back three places from the end.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()), tail);

    // A skip pending when the island goes is dropped with it.
    auto* doomed = new ui::VedudoWindow;
    core::install_media_handlers(*doomed, cache, now_playing);
    doomed->invoke_media_next();
    delete doomed;
    QTest::qWait(core::skip_fade_ms + 100);
    EXPECT_EQ(sessions->commands().size(), 5u);
    platform::install(saved);
}

}  // namespace
