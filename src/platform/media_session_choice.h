#pragma once
// Which of several players is "the current session". Players never say so
// themselves, so the choice is made from what the polls have seen:
//
//   1. A player that is playing wins over one that is paused, and a paused
//      one over a stopped one.
//   2. Among playing players, the one that started playing most recently
//      wins; among paused ones, the one paused most recently; among stopped
//      ones, the one that was last playing or paused most recently.
//   3. Ties (changes seen in the same poll, or players that were already in
//      that state before the first poll) go to the player that joined the bus
//      last (the higher connection serial), then to the smaller bus name, so
//      the choice never depends on the order in which the bus lists names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumox::platform {

enum class PlaybackStatus { Stopped, Paused, Playing };

// One player as the polls have followed it. Times are poll sequence numbers
// (larger is later).
struct PlayerRecord {
    std::string bus_name;          // unique connection name, e.g. ":1.42"
    PlaybackStatus status = PlaybackStatus::Stopped;
    std::uint64_t status_since = 0;  // poll at which status was first seen
    std::uint64_t last_active = 0;   // last poll at which it was playing or paused
    std::uint64_t serial = 0;        // connection serial (":1.42" gives 42)
};

// Index of the current player in records, none when records is empty.
std::optional<std::size_t> choose_current_player(const std::vector<PlayerRecord>& records);

// The serial of a unique bus name ":1.42" (the number after the last dot);
// 0 when the name has no such number.
std::uint64_t bus_name_serial(const std::string& unique_name);

// Parses an MPRIS playback status ("Playing", "Paused", "Stopped"); any other
// text counts as stopped.
PlaybackStatus parse_playback_status(const std::string& text);

}  // namespace lumox::platform
