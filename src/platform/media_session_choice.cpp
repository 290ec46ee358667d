/*
 * Picks the current player in one pass over the records, keeping the best index so far.
 * parse_playback_status and bus_name_serial turn bus text into the status and serial that the
 * ranking compares.
 */
#include "platform/media_session_choice.h"

#include <tuple>

namespace lumox::platform {

std::optional<std::size_t> choose_current_player(const std::vector<PlayerRecord>& records) {
    std::optional<std::size_t> best;
    auto rank = [](const PlayerRecord& r) {
        // Larger is better in every position but the last (the name).
        std::uint64_t when = r.status == PlaybackStatus::Stopped ? r.last_active : r.status_since;
        // Tuples compare from the left, so the status decides first by its enum value (Playing 2,
        // Paused 1, Stopped 0), and the serial counts only when the times are equal.
        return std::make_tuple(static_cast<int>(r.status), when, r.serial);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!best) {
            best = i;
            continue;
        }
        const auto a = rank(records[i]);
        const auto b = rank(records[*best]);
        if (a > b || (a == b && records[i].bus_name < records[*best].bus_name)) best = i;
    }
    return best;
}

std::uint64_t bus_name_serial(const std::string& unique_name) {
    const auto dot = unique_name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= unique_name.size()) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = dot + 1; i < unique_name.size(); ++i) {
        const char c = unique_name[i];
        if (c < '0' || c > '9') return 0;
        // Stops at the maximum before the next step could overflow: up to this limit, value * 10 +
        // 9 still fits.
        if (value > (UINT64_MAX - 9) / 10) return UINT64_MAX;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

PlaybackStatus parse_playback_status(const std::string& text) {
    if (text == "Playing") return PlaybackStatus::Playing;
    if (text == "Paused") return PlaybackStatus::Paused;
    return PlaybackStatus::Stopped;
}

}  // namespace lumox::platform
