#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/linux/mpris_sessions.h"
#include "support/fake_player.h"

using lumox::platform::MediaSessionState;
using lumox::platform::MprisSessions;
using lumox::test::FakePlayer;
using lumox::test::PrivateBus;

namespace {

class MprisSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (lumox::test::python_with_dbus().isEmpty() || !bus.ok()) GTEST_SKIP() << "no dbus-daemon or python3-dbus";
    }
    PrivateBus bus;
};

const char* kTrack =
    R"({"tracks": [{"title": " Spaced Title ", "artist": ["Ann", "Bo"], "album": "Alb", "length": 187.5,)"
    R"( "art_url": "file:///tmp/cover.png"}, {"title": "Second"}], "status": "Paused", "position": 42})";

TEST_F(MprisSessionsTest, MapsMetadataOfTheOnlyPlayer) {
    MprisSessions sessions(bus.connection());
    EXPECT_TRUE(sessions.available());
    EXPECT_EQ(sessions.current(), std::nullopt);  // nobody on the bus yet

    FakePlayer player(bus, "fakeone", "fakeone-desktop");
    ASSERT_TRUE(player.ok());
    ASSERT_TRUE(player.send(kTrack));
    auto state = sessions.current();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->session.id, player.unique_name());
    EXPECT_EQ(state->app_id, "fakeone-desktop");
    EXPECT_EQ(state->app_name, "Fake Player");
    EXPECT_EQ(state->title, " Spaced Title ");  // stored exactly as sent
    EXPECT_EQ(state->artist, "Ann, Bo");
    EXPECT_EQ(state->album, "Alb");
    EXPECT_EQ(state->art_url, "file:///tmp/cover.png");
    EXPECT_DOUBLE_EQ(state->duration, 187.5);
    EXPECT_DOUBLE_EQ(state->position, 42);
    EXPECT_FALSE(state->playing);

    // A track without artist, album, length or art gives empty fields.
    ASSERT_TRUE(player.send(R"({"track": 1, "status": "Playing"})"));
    state = sessions.current();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title, "Second");
    EXPECT_EQ(state->artist, "");
    EXPECT_EQ(state->art_url, "");
    EXPECT_EQ(state->duration, 0);
    EXPECT_TRUE(state->playing);

    player.quit();
    EXPECT_EQ(sessions.current(), std::nullopt);
}

TEST_F(MprisSessionsTest, AppIdFallsBackToTheBusNameWithoutInstance) {
    MprisSessions sessions(bus.connection());
    FakePlayer player(bus, "vlc.instance4711");
    ASSERT_TRUE(player.ok());
    auto state = sessions.current();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->app_id, "vlc");
}

TEST_F(MprisSessionsTest, FollowsThePlayerThatStartedPlayingLast) {
    MprisSessions sessions(bus.connection());
    FakePlayer first(bus, "first", "first");
    FakePlayer second(bus, "second", "second");
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_TRUE(first.send(R"({"tracks": [{"title": "One"}], "status": "Playing"})"));
    ASSERT_TRUE(second.send(R"({"tracks": [{"title": "Two"}], "status": "Paused"})"));
    ASSERT_EQ(sessions.current()->title, "One");  // playing beats paused

    ASSERT_TRUE(second.send(R"({"status": "Playing"})"));
    ASSERT_EQ(sessions.current()->title, "Two");  // started playing after "One"

    ASSERT_TRUE(second.send(R"({"status": "Paused"})"));
    ASSERT_EQ(sessions.current()->title, "One");  // the only one playing

    ASSERT_TRUE(first.send(R"({"status": "Paused"})"));
    ASSERT_EQ(sessions.current()->title, "One");  // paused most recently

    ASSERT_TRUE(second.send(R"({"status": "Stopped"})"));
    ASSERT_EQ(sessions.current()->title, "One");
    ASSERT_TRUE(first.send(R"({"status": "Stopped"})"));
    ASSERT_EQ(sessions.current()->title, "One");  // the one still active at the poll before
}

// The worker is told of a change instead of polling: it waits while nothing
// happens, and a player coming, changing its state or quitting ends the
// wait (the bus's signals reach the application's thread, which runs here).
TEST_F(MprisSessionsTest, AChangeOfAPlayerEndsTheWait) {
    using namespace std::chrono_literals;
    MprisSessions sessions(bus.connection());
    std::atomic<int> waits{0}, told{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            if (sessions.wait_for_change(30s)) ++told;
            ++waits;
        }
    });
    auto told_after = [&](auto&& act) {
        const int before = told;
        act();
        return QTest::qWaitFor([&] { return told > before; }, 10000);
    };
    // Nothing changes: the wait goes on (the base would end it after 500 ms).
    QTest::qWait(1200);
    EXPECT_EQ(waits, 0);

    FakePlayer player(bus, "watched", "watched");
    ASSERT_TRUE(player.ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 10000)) << "a player came";
    EXPECT_TRUE(told_after([&] { ASSERT_TRUE(player.send(R"({"tracks": [{"title": "T"}], "status": "Playing"})")); }))
        << "its track and state";
    EXPECT_TRUE(told_after([&] { player.quit(); })) << "it went";

    stop = true;
    sessions.wake();
    worker.join();
}

TEST_F(MprisSessionsTest, CommandsReachTheSessionAndNothingElse) {
    MprisSessions sessions(bus.connection());
    FakePlayer player(bus, "cmd", "cmd");
    ASSERT_TRUE(player.ok());
    ASSERT_TRUE(player.send(R"({"tracks": [{"title": "A"}, {"title": "B"}], "status": "Playing", "position": 4})"));
    const auto id = sessions.current()->session;

    sessions.play_pause(id);
    sessions.next(id);
    sessions.previous(id);
    sessions.seek_by(id, -10);
    sessions.seek_by(id, 10.5);
    EXPECT_TRUE(player.wait_for_command("Seek 10500000"));
    const std::vector<std::string> expected{"PlayPause", "Next", "Previous", "Seek -10000000", "Seek 10500000"};
    EXPECT_EQ(player.commands(), expected);

    // The player acted on them: paused, back on the first track.
    auto state = sessions.current();
    EXPECT_FALSE(state->playing);
    EXPECT_EQ(state->title, "A");

    // After the player quits, commands through the old handle do nothing and
    // come back quickly (the name has no owner).
    player.quit();
    sessions.play_pause(id);
    sessions.seek_by({""}, 10);
}

}  // namespace
