/*
 * Drives the countdown, the stopwatch and the waveform lines through a clock that moves only when
 * a test moves it, and checks the texts, flags, paths and sounds that come out. Commands go in
 * through ClockActions, which changes the shared timer state, and a tick then copies that state to
 * the island window and asks for sounds. The earlier tests call the tick by hand, so each tick is
 * one exact step. The ticker tests let StopwatchTicker run it from the Qt event loop and wait for
 * a state to be reached.
 */
#include "core/clock_tick.h"

#include <QTest>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/vedudo_window.h"

namespace lumox::core {
namespace {

using namespace std::chrono_literals;
using services::Instant;

// The timer state and the actions read the same shared instant, so one advance() moves both at
// once. No time passes between ticks unless a test calls it. Sounds are recorded as ids in the
// order they were asked for.
struct ClockFixture : ::testing::Test {
    std::shared_ptr<Instant> now = std::make_shared<Instant>(Instant{} + 100h);
    services::TimerHandle timer = std::make_shared<services::SharedTimerState>([n = now] { return *n; });
    std::vector<std::string> sounds;
    PlaySound play = [this](std::string_view id) { sounds.emplace_back(id); };
    ui::VedudoWindow island;
    StopwatchTickState tick_state;
    // Members are initialised in the order they are declared, so now, timer and play must stay
    // above actions, which is built from them.
    ClockActions actions{timer, play, {}, [n = now] { return *n; }};

    void tick() { stopwatch_tick(island, tick_state, *timer, play); }
    void advance(services::Duration d) { *now += d; }
};

TEST_F(ClockFixture, TextsStayAtTheirDefaultsUntilSomethingRuns) {
    // Matches no text a tick writes, as those have three fields, so finding it unchanged proves
    // the idle tick left it alone.
    island.set_timer_text("25:30");
    tick();
    EXPECT_EQ(island.get_timer_text(), "25:30");
    EXPECT_EQ(island.get_stopwatch_text(), "00:00.00");
    actions.timer_start_pause();
    // The default length is 25:30, or 1530 s. Taking off 1.5 s leaves 1528.5 s, which is cut down
    // to 25:28, not rounded.
    advance(1500ms);
    tick();
    EXPECT_EQ(island.get_timer_text(), "00:25:28");
    EXPECT_TRUE(island.get_timer_running());
}

TEST_F(ClockFixture, CompletionSoundsOncePausingSoundsNothing) {
    services::set_timer_duration(*timer, 5);
    actions.timer_start_pause();
    // The end is noticed as a change from running to stopped between two ticks, so one tick has to
    // see the countdown running first. The tick after the resume below is there for the same
    // reason.
    tick();
    advance(2s);
    actions.timer_start_pause();  // pause at 3 s left
    tick();
    EXPECT_TRUE(sounds.empty());
    actions.timer_start_pause();
    tick();
    advance(3s);
    tick();
    // A second tick at zero must not sound again, as the one before it already saw the stop.
    tick();
    EXPECT_EQ(sounds, std::vector<std::string>{"timer_complete"});
    EXPECT_EQ(island.get_timer_text(), "00:00:00");
    EXPECT_FALSE(island.get_timer_running());
}

TEST_F(ClockFixture, ZeroLengthAndResetMakeNoCompletionSound) {
    services::set_timer_duration(*timer, 0);
    actions.timer_start_pause();
    tick();  // stopped at zero by this first read: never seen running
    services::set_timer_duration(*timer, 60);
    actions.timer_start_pause();
    tick();
    // The countdown was seen running and now stops, but with its 60 s restored, so this stop does
    // not count as a completion.
    actions.timer_reset();
    tick();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(island.get_timer_text(), "00:01:00");
}

TEST_F(ClockFixture, StopwatchToggleAsksForItsSound) {
    actions.stopwatch_toggle();
    // 3723.456 s is 62 min 3.456 s. Minutes run on past 59 as there is no hour field, and the
    // hundredths are cut to 45 where rounding would give 46.
    advance(3723456ms);
    tick();
    EXPECT_EQ(island.get_stopwatch_text(), "62:03.45");
    actions.stopwatch_toggle();
    actions.stopwatch_reset();
    tick();
    EXPECT_EQ(island.get_stopwatch_text(), "00:00.00");  // written on the tick that sees it stop
    // One sound for the start and one for the stop; the reset asks for none.
    EXPECT_EQ(sounds, (std::vector<std::string>{"stopwatch", "stopwatch"}));
}

// The island open on the media tab, where the waveform lines show.
void open_on_media(ui::VedudoWindow& island) {
    island.set_active_tab("media");
    island.set_expanded(true);
}

TEST_F(ClockFixture, WaveformFollowsPlaying) {
    open_on_media(island);
    tick();
    EXPECT_EQ(island.get_waveform_path_1(), kFlatWavePath);
    island.set_media_playing(true);
    tick();
    // The phase moves on by 0.08 before the lines are drawn, so the first playing tick already
    // draws at 0.08. The second line uses the phase times -1.2, so it runs the other way and
    // faster.
    EXPECT_FLOAT_EQ(tick_state.wave_phase, 0.08f);
    EXPECT_EQ(island.get_waveform_path_1(), build_wave_path(7, 1.3f, 0.08f, 0.25f));
    EXPECT_EQ(island.get_waveform_path_2(), build_wave_path(10, 2.1f, -1.2f * 0.08f, 0.3f));
    // With the tick above this makes 101 steps, or 8.08 without wrapping, which is beyond a full
    // turn of about 6.28.
    for (int i = 0; i < 100; ++i) tick();
    EXPECT_LT(tick_state.wave_phase, 6.2831855f);  // wraps
    island.set_media_playing(false);
    tick();
    EXPECT_EQ(island.get_waveform_path_3(), kFlatWavePath);
}

// The two decimals are the ones std::to_chars writes: halves of a hundredth
// to even, a negative value that rounds to nought keeps its sign.
TEST(WavePath, NumbersAreWrittenAsToCharsWritesThem) {
    // 0.125 and 0.375 are exact in binary, so they are true halves and give 0.12 and 0.38. 2.675
    // and 1.005 have no exact float and only lie close to a half.
    std::vector<float> values = {0.0f, -0.0f, 0.125f, 0.375f, 2.675f, -0.004f, -0.005f, 1.005f, 344.0f,
                                 16.0f, 7.1666665f, 99.995f, -12.345f, 1e7f, 123456.78f};
    // Dividing by 1024 is exact, so this sweep from about -195.3 to 195.3 also meets true halves
    // such as an odd number of eighths.
    for (int i = -200000; i <= 200000; i += 7) values.push_back(static_cast<float>(i) / 1024.0f);
    // Heights like those of a real wave: up to 10 either side of the middle line at 16.
    for (int i = 0; i < 20000; ++i) values.push_back(16.0f + 10.0f * std::sin(static_cast<float>(i) * 0.0137f));
    for (const float v : values) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        QString text;
        lumox::core::append_fixed2(text, v);
        // std::to_chars writes no terminating zero, so the length comes from the end pointer it
        // returns. The longest value here, 10000000.00, takes 11 of the 64 bytes.
        ASSERT_EQ(text, QLatin1String(buf, static_cast<int>(r.ptr - buf))) << v;
    }
}

TEST(WavePath, ShapeAndFormat) {
    const QString path = build_wave_path(7, 1.3f, 0, 0.25f);
    EXPECT_TRUE(path.startsWith("M 0 16 L 7.17 "));
    EXPECT_TRUE(path.endsWith(" L 344.00 16.00"));  // zero at both ends
    // 48 segments over a width of 344 make each step 7.1667, hence the 7.17 of the first point.
    EXPECT_EQ(path.count(" L "), 48);
    EXPECT_EQ(build_wave_path(0, 1, 1, 1).section(' ', 3, 5), "L 7.17 16.00");  // flat without amplitude
}

TEST_F(ClockFixture, DoubleClickOpensTheEditorFromTheCountdownText) {
    // Two fields are read as minutes and seconds, and leading zeros are dropped. A text that holds
    // no numbers gives the default 25:30.
    const struct { const char* text; const char* h; const char* m; const char* s; } cases[] = {
        {"00:25:30", "0", "25", "30"},
        {"1:02:03", "1", "2", "3"},
        {"05:07", "0", "5", "7"},
        {"x:y:z", "0", "25", "30"},
    };
    for (const auto& c : cases) {
        island.set_timer_text(c.text);
        island.set_timer_editor_open(false);
        // Keeps the next press more than 500 ms away from the last press of the case before, so
        // the two cannot pair up.
        advance(1s);
        actions.timer_display_double_clicked(island);
        EXPECT_FALSE(island.get_timer_editor_open()) << "a single press opens nothing";
        advance(300ms);
        actions.timer_display_double_clicked(island);
        EXPECT_TRUE(island.get_timer_editor_open()) << c.text;
        EXPECT_EQ(island.get_timer_edit_hours(), c.h);
        EXPECT_EQ(island.get_timer_edit_minutes(), c.m);
        EXPECT_EQ(island.get_timer_edit_seconds(), c.s);
    }
    advance(1s);
    actions.timer_display_double_clicked(island);
    advance(500ms);  // exactly 500 ms apart is not a double click
    // The last case left the editor open; it is closed here so that only the next press could open
    // it.
    island.set_timer_editor_open(false);
    actions.timer_display_double_clicked(island);
    EXPECT_FALSE(island.get_timer_editor_open());
}

TEST_F(ClockFixture, EditorConfirmSetsAClampedLength) {
    // The fields are added up, so 1 h and 90 min make 2:30, with no cap of 59 on the minutes. An
    // empty or negative field counts as zero, and the total, not the hours alone, is held to
    // 99:59:59.
    const struct { const char* h; const char* m; const char* s; const char* shown; } cases[] = {
        {"1", "90", "", "02:30:00"},
        {"0", "-5", "10", "00:00:10"},
        {"250", "0", "0", "99:59:59"},
    };
    for (const auto& c : cases) {
        island.set_timer_editor_open(true);
        island.set_timer_edit_hours(c.h);
        island.set_timer_edit_minutes(c.m);
        island.set_timer_edit_seconds(c.s);
        actions.timer_edit_confirmed(island);
        EXPECT_FALSE(island.get_timer_editor_open());
        // Started and paused without moving the clock, so the full length is still left when the
        // ticks write it.
        actions.timer_start_pause();
        tick();
        actions.timer_start_pause();
        tick();
        EXPECT_EQ(island.get_timer_text(), c.shown);
    }
}

TEST_F(ClockFixture, HandlersAreInstalledOnTheIsland) {
    // A second ClockActions on the same timer state and clock as the fixture's, so tick() sees
    // what the installed handlers change.
    install_clock_handlers(island, std::make_shared<ClockActions>(timer, play, nullptr, [n = now] { return *n; }));
    island.invoke_timer_start_pause();
    advance(2s);
    tick();
    EXPECT_EQ(island.get_timer_text(), "00:25:28");
    island.invoke_stopwatch_toggle();
    EXPECT_EQ(sounds, std::vector<std::string>{"stopwatch"});
    island.set_timer_editor_open(true);
    island.invoke_timer_editor_closed();
    EXPECT_FALSE(island.get_timer_editor_open());
}

}  // namespace
}  // namespace lumox::core

namespace lumox::core {
namespace {

TEST_F(ClockFixture, AResetOrANewLengthWhileStoppedShowsAtOnce) {
    actions.stopwatch_toggle();
    tick();
    advance(5s);
    actions.stopwatch_toggle();
    tick();
    EXPECT_EQ(island.get_stopwatch_text(), "00:05.00");
    tick();  // stopped, and was stopped
    // Both the last tick and the next one find the stopwatch stopped, so the return to zero has to
    // show without a change from running to stopped.
    actions.stopwatch_reset();
    tick();
    EXPECT_EQ(island.get_stopwatch_text(), "00:00.00");
    services::set_timer_duration(*timer, 90);
    tick();
    EXPECT_EQ(island.get_timer_text(), "00:01:30");
}

// The ticker rests while nothing moves and wakes for a command or music
// (each wait ends when its state is reached; five seconds at most).
TEST_F(ClockFixture, TickerRestsWhileNothingMovesAndWakesForWork) {
    open_on_media(island);
    StopwatchTicker ticker(island, timer, play);
    // The callback refers to a local ticker, which is destroyed before the fixture's actions, so
    // no command may be given once the test body has ended.
    actions.set_on_change([&] { ticker.wake(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.resting(); })) << "nothing runs: the 30 ms timer stops";
    EXPECT_EQ(island.get_waveform_path_1(), kFlatWavePath);

    actions.stopwatch_toggle();
    // Checked without turning the event loop: the command itself must wake the ticker, not a later
    // timer.
    EXPECT_FALSE(ticker.resting());
    advance(2s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_stopwatch_text() == "00:02.00"; }));
    EXPECT_TRUE(island.get_stopwatch_running());
    actions.stopwatch_toggle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.resting(); })) << "rests again once the stop has been shown";
    EXPECT_FALSE(island.get_stopwatch_running());

    // No command is given here, so the ticker has to notice the change on the island by itself.
    island.set_media_playing(true);
    EXPECT_FALSE(ticker.resting()) << "music moves the waveform";
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_waveform_path_1() != kFlatWavePath; }));
    island.set_media_playing(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.resting(); }));
    EXPECT_EQ(island.get_waveform_path_1(), kFlatWavePath);
}

// The media panel's lines move only while they can be seen: collapsed, on
// another tab or with the waveform off, music leaves the ticker resting;
// the lines are current the moment they come into view, and freeze again
// when they leave it.
TEST_F(ClockFixture, WaveformLinesMoveOnlyWhileTheyShow) {
    StopwatchTicker ticker(island, timer, play);
    island.set_media_playing(true);
    struct Case {
        bool expanded;
        const char* tab;
        const char* previous;
        bool waveform_on;
        bool shown;
    };
    // The cases share one island and one ticker, so each starts from the state the one before
    // left. The lines also count as shown while media is the previous tab, since they are still on
    // screen during the slide.
    const Case cases[] = {
        {false, "media", "", true, false}, {true, "home", "", true, false},  {true, "media", "", false, false},
        {true, "media", "", true, true},   {true, "clock", "media", true, true},  // sliding away from it
        {true, "clock", "", true, false},
    };
    for (const Case& c : cases) {
        island.set_expanded(c.expanded);
        island.set_active_tab(c.tab);
        island.set_previous_tab(c.previous);
        island.set_media_show_waveform(c.waveform_on);
        EXPECT_EQ(media_waveform_shown(island), c.shown) << c.tab << " " << c.expanded;
        if (c.shown) {
            // Read before the event loop turns, so the lines must be drawn by the property change
            // itself.
            EXPECT_NE(island.get_waveform_path_1(), kFlatWavePath) << "drawn when it comes into view";
            EXPECT_FALSE(ticker.resting());
            const QString before = island.get_waveform_path_2();
            EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_waveform_path_2() != before; }));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.resting(); })) << c.tab << " " << c.expanded;
            const QString frozen = island.get_waveform_path_1();
            // About three periods of the 30 ms timer, enough for a ticker that had not stopped to
            // move the line.
            QTest::qWait(100);
            EXPECT_EQ(island.get_waveform_path_1(), frozen);
        }
    }
    // Paused while out of view: flat when it shows again.
    island.set_expanded(false);
    island.set_media_playing(false);
    open_on_media(island);
    EXPECT_EQ(island.get_waveform_path_1(), kFlatWavePath);
}

TEST_F(ClockFixture, TickerSoundsTheEndOfACountdownThenRests) {
    StopwatchTicker ticker(island, timer, play);
    actions.set_on_change([&] { ticker.wake(); });
    services::set_timer_duration(*timer, 2);
    actions.timer_start_pause();
    // A tick must see the countdown running before the clock jumps past its end, or no sound would
    // be asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return island.get_timer_running(); }));
    advance(3s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.resting(); }));
    EXPECT_EQ(sounds, std::vector<std::string>{"timer_complete"});
    EXPECT_EQ(island.get_timer_text(), "00:00:00");
    EXPECT_FALSE(island.get_timer_running());
}

}  // namespace
}  // namespace lumox::core
