#pragma once
// The island's now-playing views, filled once a second from the media
// section of a services snapshot: texts, a play state that a button press
// may hold for a moment, a progress bar that moves smoothly between the
// player's reports, the cover art and the player's icon, and the accent
// colour picked from the cover.
#include <QColor>
#include <QImage>
#include <chrono>
#include <optional>
#include <string>

#include "services/media_info.h"
#include "ui/fwd.h"

namespace lumox::core {

using Clock = std::chrono::steady_clock;

// What the tick remembers between runs (part of the main tick's state).
struct NowPlayingState {
    std::optional<Clock::time_point> play_hold;  // set by the play/pause button
    std::string last_title;
    std::string last_artist;
    double smoothed_position = 0;
    std::optional<Clock::time_point> last_tick_time;
    std::string last_icon_path;
    std::string last_art_path;
    std::optional<std::string> last_accent_text;  // unset: never computed
    std::optional<bool> last_adaptive_accent;
};

// Whether the open island can show the track's position: open on the home
// or the media tab (the progress bar, the times, the lyrics), or sliding from
// or to one of them. Only then does the media worker read it every 500 ms.
bool media_position_shown(const ui::VedudoWindow& island);

struct NowPlayingTick {
    bool track_changed = false;
    double position = 0;  // the smoothed position, seconds (the lyrics follow it)
};

// How long a play/pause press keeps its state against older reports.
inline constexpr auto play_hold_time = std::chrono::milliseconds(1500);

// The now-playing step of the main tick. accent_text is the appearance
// accent colour setting, adaptive_accent the media setting that picks the
// accent from the cover instead.
NowPlayingTick update_now_playing(ui::VedudoWindow& island, NowPlayingState& state,
                                  const services::MediaInfo& media, const std::string& accent_text,
                                  bool adaptive_accent, Clock::time_point now);

// The next smoothed position (seconds): while playing the same track it
// advances with the clock and catches up a quarter of the drift per tick,
// never less than a tenth and never more than twice the time elapsed; a
// stop, a new track, a drift of 3 s or more or a position beyond the length
// starts again from the reported position.
double smooth_position(double previous, double reported, double duration, double elapsed_seconds, bool playing,
                       bool track_changed);

// "m:ss" (3:07, 61:05) of whole seconds; negative and not-a-number give 0:00.
std::string media_time_text(double seconds, bool round);

// The accent colour of a cover picture: the picture reduced to 32 x 32 by
// area averaging; the most vivid pixel of medium lightness, else the average
// colour. Always opaque.
QColor pick_accent_color(const QImage& picture);

}  // namespace lumox::core
