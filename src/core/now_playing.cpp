/*
 * Turns one media reading into the island's texts, progress, pictures and accent colour. Each tick
 * compares the reading with NowPlayingState, which holds what the previous tick saw, so loading
 * the icon, handling the cover and picking a colour happen only when their inputs change. The
 * track change is worked out early because both the position smoothing and the cover reload depend
 * on it. For an adaptive accent the cover goes through box_reduce to a small grid, whose cells are
 * scored for colourfulness. The caller must pass the same state every time, with now from the
 * steady clock.
 */
#include "core/now_playing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "services/media.h"
#include "ui/vedudo_window.h"
#include "util/color.h"

namespace lumox::core {

bool media_position_shown(const ui::VedudoWindow& island) {
    if (!island.get_expanded()) return false;
    for (const QString& tab : {island.get_active_tab(), island.get_previous_tab()})
        if (tab == QLatin1String("home") || tab == QLatin1String("media")) return true;
    return false;
}
namespace {

QString qtext(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor setting_color(const std::string& text) { return QColor::fromRgba(parse_hex_color(text).argb()); }

// Casting a NaN or an out-of-range double to an integer is undefined in C++, so both are settled
// before the cast: NaN gives 0, and 1e12 gives the largest 32-bit value.
std::int32_t saturate_seconds(double s) {
    if (std::isnan(s)) return 0;
    if (s >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (s <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}

// Averages each output cell's area of the source: a source pixel that the
// cell covers only in part counts with that part.
std::vector<std::array<double, 3>> box_reduce(const QImage& rgba, int out_w, int out_h) {
    const int w = rgba.width(), h = rgba.height();
    std::vector<std::array<double, 3>> out(static_cast<std::size_t>(out_w * out_h), {0, 0, 0});
    // A null picture has no pixels, so the cells stay zero and pick_accent_color ends up with
    // black.
    if (w <= 0 || h <= 0) return out;
    // Horizontal pass: w x h -> out_w x h.
    std::vector<std::array<double, 3>> rows(static_cast<std::size_t>(out_w * h), {0, 0, 0});
    const double sx = static_cast<double>(w) / out_w;
    for (int y = 0; y < h; ++y) {
        const uchar* line = rgba.constScanLine(y);
        for (int ox = 0; ox < out_w; ++ox) {
            const double x0 = ox * sx, x1 = (ox + 1) * sx;
            std::array<double, 3> sum{0, 0, 0};
            // With w = 48 and 32 cells, sx is 1.5: cell 0 spans 0 to 1.5, takes pixel 0 in full
            // and half of pixel 1, and the sum is divided by 1.5. The min with w keeps a
            // rounded-up x1 from reading past the row. A picture smaller than the grid works too,
            // as several cells then share one pixel.
            for (int x = static_cast<int>(std::floor(x0)); x < std::min(w, static_cast<int>(std::ceil(x1))); ++x) {
                const double cover = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
                // Four bytes per pixel in the order red, green, blue, alpha; the alpha is left out
                // of the average.
                for (int c = 0; c < 3; ++c) sum[c] += line[x * 4 + c] * cover;
            }
            for (int c = 0; c < 3; ++c) rows[static_cast<std::size_t>(y * out_w + ox)][c] = sum[c] / sx;
        }
    }
    // Vertical pass: out_w x h -> out_w x out_h.
    const double sy = static_cast<double>(h) / out_h;
    for (int oy = 0; oy < out_h; ++oy) {
        const double y0 = oy * sy, y1 = (oy + 1) * sy;
        for (int ox = 0; ox < out_w; ++ox) {
            std::array<double, 3> sum{0, 0, 0};
            for (int y = static_cast<int>(std::floor(y0)); y < std::min(h, static_cast<int>(std::ceil(y1))); ++y) {
                const double cover = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int c = 0; c < 3; ++c) sum[c] += rows[static_cast<std::size_t>(y * out_w + ox)][c] * cover;
            }
            for (int c = 0; c < 3; ++c) out[static_cast<std::size_t>(oy * out_w + ox)][c] = sum[c] / sy;
        }
    }
    return out;
}

}  // namespace

double smooth_position(double previous, double reported, double duration, double elapsed, bool playing,
                       bool track_changed) {
    // With previous 10, reported 11 and 1 s elapsed the step is 1 + 0.25 = 1.25, giving 11.25. If
    // the report is 8 instead, the step is 0.5, so the position slows down but does not jump back.
    if (playing && !track_changed && previous <= duration && std::fabs(reported - previous) < 3.0) {
        const double step = std::clamp(elapsed + 0.25 * (reported - previous), 0.1 * elapsed, 2.0 * elapsed);
        return previous + step;
    }
    return reported;
}

std::string media_time_text(double seconds, bool round) {
    // 59.6 s reads 1:00 when rounded and 0:59 when truncated.
    std::int32_t s = saturate_seconds(round ? std::round(seconds) : std::trunc(seconds));
    if (s < 0) s = 0;
    const std::int32_t sec = s % 60;
    return std::to_string(s / 60) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

QColor pick_accent_color(const QImage& picture) {
    constexpr int n = 32;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const auto cells = box_reduce(rgba, n, n);
    double best_score = -1;
    std::optional<std::array<int, 3>> best;
    long long sum[3] = {0, 0, 0};
    for (const auto& cell : cells) {
        std::array<int, 3> px{};
        for (int c = 0; c < 3; ++c) {
            px[c] = std::clamp(static_cast<int>(std::lround(cell[c])), 0, 255);
            sum[c] += px[c];
        }
        const double r = px[0] / 255.0, g = px[1] / 255.0, b = px[2] / 255.0;
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
        const double l = (mx + mn) / 2;
        // Saturation as in HSL; the guard on l avoids dividing by zero for pure black and pure
        // white.
        const double s = (l > 0 && l < 1) ? (mx - mn) / (1 - std::fabs(2 * l - 1)) : 0;
        if (!(l > 0.2 && l < 0.8 && s > 0.15)) continue;
        // This factor cancels the divisor of s, so the score equals mx - mn: (200, 50, 50) scores
        // 150 / 255, about 0.59. Ties keep the earlier cell because the comparison below is
        // strict.
        const double score = s * (1 - 2 * std::fabs(l - 0.5));
        if (score > best_score) {
            best_score = score;
            best = px;
        }
    }
    if (best) return QColor((*best)[0], (*best)[1], (*best)[2]);
    const long long count = n * n;
    return QColor(static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count));
}

NowPlayingTick update_now_playing(ui::VedudoWindow& island, NowPlayingState& state, const services::MediaInfo& media,
                                  const std::string& accent_text, bool adaptive_accent, Clock::time_point now) {
    NowPlayingTick tick;
    // In this order: texts as the player gave them.
    island.set_media_title(qtext(media.title));
    island.set_media_artist(qtext(media.artist));
    island.set_media_album(qtext(media.album));
    island.set_media_source_name(media.app_name.empty() ? (media.app_id.empty() ? QStringLiteral("Spotify")
                                                                                : qtext(media.app_id))
                                                        : qtext(media.app_name));

    // A fresh press keeps its state while the player still reports the old one.
    if (state.play_hold && now - *state.play_hold < play_hold_time && media.playing != island.get_media_playing()) {
        // hold
    } else {
        // Reached without a hold, after it has run out, or as soon as the player's report agrees
        // with the shown state. Dropping the hold on agreement lets a later change through at
        // once, even within the 1.5 s.
        state.play_hold.reset();
        island.set_media_playing(media.playing);
    }

    // Track change.
    tick.track_changed = media.title != state.last_title || media.artist != state.last_artist;
    // Stored only after the comparison above, which would otherwise find no change. The album does
    // not count as part of the track's identity.
    state.last_title = media.title;
    state.last_artist = media.artist;

    // Smoothed position.
    const double elapsed =
        state.last_tick_time ? std::chrono::duration<double>(now - *state.last_tick_time).count() : 0.0;
    state.last_tick_time = now;
    // The reading may be older than this tick (players do not report a
    // moving position): it is carried on to now.
    const double reported = services::media_position_at(media, services::media_clock_seconds());
    state.smoothed_position = smooth_position(state.smoothed_position, reported, media.duration, elapsed,
                                              media.playing, tick.track_changed);
    const double p = state.smoothed_position;
    tick.position = p;

    // Progress and times.
    if (media.duration > 0) {
        // Smoothing may carry p a little past the end, so the percentage is clamped; 50 s of 200 s
        // gives 25.
        island.set_media_progress(std::clamp(p / media.duration * 100.0, 0.0, 100.0));
        island.set_media_elapsed_text(QString::fromStdString(media_time_text(p, true)));
    } else {
        island.set_media_progress(0);
        island.set_media_elapsed_text(QStringLiteral("0:00"));
    }
    island.set_media_length_text(QString::fromStdString(media_time_text(media.duration, false)));

    // Source icon, read again only when its path changes.
    if (media.icon_path != state.last_icon_path) {
        // Remembered before loading, so a file that fails to load is not tried again each second
        // while the path stays the same.
        state.last_icon_path = media.icon_path;
        if (media.icon_path.empty()) {
            island.set_has_source_icon(false);
        } else {
            QImage icon(qtext(media.icon_path));
            if (!icon.isNull()) island.set_source_icon(icon);
            island.set_has_source_icon(!icon.isNull());
        }
    }

    // Cover art and accent: the art file keeps its name from track to
    // track, so a track change reloads it too.
    if (media.art_path != state.last_art_path || state.last_accent_text != accent_text ||
        state.last_adaptive_accent != adaptive_accent || tick.track_changed) {
        state.last_art_path = media.art_path;
        state.last_adaptive_accent = adaptive_accent;
        state.last_accent_text = accent_text;
        // The setting's colour is the fallback: it stays without a cover, with one that fails to
        // load, or when adaptive_accent is off.
        QColor accent = setting_color(accent_text);
        if (media.art_path.empty()) {
            island.set_has_album_art(false);
        } else {
            // Decoded by the media worker; a record made elsewhere names the file only.
            const QImage art = media.art_image ? *media.art_image : QImage(qtext(media.art_path));
            if (!art.isNull()) island.set_album_art(art);
            island.set_has_album_art(!art.isNull());
            if (adaptive_accent && !art.isNull()) accent = pick_accent_color(art);
        }
        island.set_accent_color(accent);
    }
    return tick;
}

}  // namespace lumox::core
