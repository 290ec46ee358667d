/*
 * Checks which player is chosen as current and how bus names and status texts are parsed. Each
 * table row gives a player list and the expected index; rows with two players run again swapped,
 * so a choice that hangs on list order fails.
 */
#include <gtest/gtest.h>

#include "platform/media_session_choice.h"

using namespace lumox::platform;

namespace {
constexpr auto Playing = PlaybackStatus::Playing;
constexpr auto Paused = PlaybackStatus::Paused;
constexpr auto Stopped = PlaybackStatus::Stopped;
}  // namespace

TEST(MediaSessionChoice, PicksByStateThenRecencyThenSerial) {
    struct Case {
        const char* what;
        // After name and status, the first number ranks two playing or two paused players, the
        // second decides between stopped ones (6 beats 2 when both have 9 before it), and the last
        // is the serial, where 12 beats 9.
        std::vector<PlayerRecord> players;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"nobody", {}, std::nullopt},
        {"the only player, even stopped", {{":1.4", Stopped, 1, 0, 4}}, 0},
        {"playing beats a later paused",
         {{":1.4", Paused, 9, 9, 4}, {":1.5", Playing, 2, 9, 5}}, 1},
        {"paused beats a later stopped", {{":1.4", Stopped, 9, 8, 4}, {":1.5", Paused, 3, 9, 5}}, 1},
        {"the player that started playing last",
         {{":1.4", Playing, 7, 9, 4}, {":1.9", Playing, 3, 9, 9}}, 0},
        {"the player paused last", {{":1.4", Paused, 2, 9, 4}, {":1.9", Paused, 5, 9, 9}}, 1},
        {"stopped: the one active last", {{":1.4", Stopped, 9, 6, 4}, {":1.9", Stopped, 9, 2, 9}}, 0},
        {"same poll: the later connection",
         {{":1.12", Playing, 1, 1, 12}, {":1.9", Playing, 1, 1, 9}}, 0},
        {"full tie: the smaller name", {{":1.b", Playing, 1, 1, 0}, {":1.a", Playing, 1, 1, 0}}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(choose_current_player(c.players), c.expected) << c.what;
        // The bus lists names in no promised order: the choice must not care.
        if (c.expected && c.players.size() == 2) {
            std::vector<PlayerRecord> reversed{c.players[1], c.players[0]};
            // Swapping two players turns an expected index 0 into 1 and 1 into 0.
            EXPECT_EQ(choose_current_player(reversed), 1 - *c.expected) << c.what << " (reversed)";
        }
    }
}

TEST(MediaSessionChoice, ParsesSerialsAndStatuses) {
    EXPECT_EQ(bus_name_serial(":1.42"), 42u);
    EXPECT_EQ(bus_name_serial(":1.0"), 0u);
    // A name without a serial gives 0, the same as a real :1.0.
    EXPECT_EQ(bus_name_serial("org.mpris.MediaPlayer2.vlc"), 0u);
    EXPECT_EQ(bus_name_serial(":1."), 0u);
    // Too many digits clamp to the maximum instead of wrapping round.
    EXPECT_EQ(bus_name_serial(":1.99999999999999999999999"), UINT64_MAX);
    EXPECT_EQ(parse_playback_status("Playing"), Playing);
    EXPECT_EQ(parse_playback_status("Paused"), Paused);
    EXPECT_EQ(parse_playback_status("Stopped"), Stopped);
    // Matching is case-sensitive, and unknown text falls to the state that ranks last.
    EXPECT_EQ(parse_playback_status("playing"), Stopped);
    EXPECT_EQ(parse_playback_status(""), Stopped);
}
