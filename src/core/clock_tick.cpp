/*
 * Mirrors a shared countdown and stopwatch into the island and animates the media panel's three
 * lines from a 30 ms timer. Each tick takes one reading, compares it with the flags and reading
 * kept from the tick before, writes what is due and then stops the timer if nothing is left to do.
 * Because a resting timer sees no changes, wake() has to follow a command that starts a clock. The
 * button and editor handlers change the same timer state and then call on_change_, without
 * touching the tick themselves.
 */
#include "core/clock_tick.h"

#include <QPointer>
#include <charconv>
#include <cmath>
#include <limits>

#include "ui/vedudo_window.h"
#include "util/log.h"

namespace lumox::core {
namespace {

// An unsigned 32-bit decimal (an optional "+", then digits only).
std::optional<std::uint32_t> read_u32(QStringView text) {
    // One sign at most is dropped, so "+" alone and "++5" both give nullopt.
    if (text.startsWith(u'+')) text = text.mid(1);
    if (text.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // 4294967295 passes, 4294967296 does not.
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Works on whole hundredths and writes the characters from the end of the buffer backwards:
// 3.14159 becomes 314, which yields 4, 1, the point and 3.
void append_fixed2(QString& out, float value) {
    // A float times 100 is exact in a double (24 bits and 7), so rounding it
    // to a whole number, halves to even, rounds the value as printf does; the
    // waveform writes 147 numbers every 30 ms, and this costs a tenth of
    // to_chars.
    const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
    // The negated test is also true for NaN, which goes to to_chars along with infinities and huge
    // values; casting NaN or infinity to an integer would be undefined.
    if (!(std::fabs(hundredths) < 1e15)) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
        out += QLatin1String(buf, static_cast<int>(r.ptr - buf));
        return;
    }
    auto n = static_cast<unsigned long long>(std::fabs(hundredths));
    char buf[24];
    char* p = buf + sizeof buf;
    for (int i = 0; i < 2; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
    *--p = '.';
    // Runs at least once, so 0.05 keeps its zero before the point.
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    // The sign comes from the value, not from the rounded number, so -0.001 gives "-0.00" as
    // printf does.
    if (std::signbit(value)) *--p = '-';
    out += QLatin1String(p, static_cast<int>(buf + sizeof buf - p));
}

// The factor sin(a) is zero at the left end and practically zero at the right, which pins both
// ends to y 16. In between a line strays at most A * (1 + |M|) from it: 13 units for A 10 and M
// 0.3, so y stays within 3 to 29.
QString build_wave_path(float A, float F, float P, float M) {
    constexpr float kPi = 3.14159265358979f;
    QString path = QStringLiteral("M 0 16");
    path.reserve(48 * 16);
    for (int i = 1; i <= 48; ++i) {
        const float t = static_cast<float>(i) / 48.0f;
        const float x = 344.0f * t;
        const float a = kPi * t;
        const float y = 16.0f + A * std::sin(a) *
                                    (M * std::cos(2.2f * (2.0f * F * a) - 0.7f * P) + std::sin(P + 2.0f * F * a));
        path += QStringLiteral(" L ");
        append_fixed2(path, x);
        path += QLatin1Char(' ');
        append_fixed2(path, y);
    }
    return path;
}

void stopwatch_tick(ui::VedudoWindow& island, StopwatchTickState& s, services::SharedTimerState& timer,
                    const PlaySound& play_sound) {
    const services::ClockReading r = services::read_clock_state(timer);
    // Sounds on the one tick that sees running turn to stopped at zero; a pause with time left is
    // silent.
    if (s.last_timer_running && !r.timer_running && r.timer_remaining_secs == 0 && play_sound)
        play_sound("timer_complete");
    // Until something has run or changed, the panel keeps its own default
    // texts; a reset or a new length while stopped shows at once.
    const bool changed = s.last_reading && !(*s.last_reading == r);
    s.last_reading = r;
    // The last_ flags let one more write through after a stop, so the final time and the cleared
    // running flag reach the panel.
    if (r.timer_running || s.last_timer_running || r.stopwatch_running || s.last_stopwatch_running || changed) {
        island.set_timer_text(QString::fromStdString(services::format_hms(r.timer_remaining_secs)));
        island.set_timer_running(r.timer_running);
        island.set_stopwatch_text(QString::fromStdString(services::format_stopwatch(r.stopwatch_ms)));
        island.set_stopwatch_running(r.stopwatch_running);
    }
    const bool playing = island.get_media_playing();
    if (s.last_playing != (playing ? 1 : 0)) {
        log_line(std::string("[WAVE-DEBUG] live_timer playing changed to: ") + (playing ? "true" : "false"));
        s.last_playing = playing ? 1 : 0;
    }
    // The lines are written only while they can be seen; they are written
    // again the moment they come into view.
    if (media_waveform_shown(island)) {
        if (playing) {
            s.wave_phase = std::fmod(s.wave_phase + 0.08f, 6.2831855f);
            island.set_waveform_path_1(build_wave_path(7, 1.3f, s.wave_phase, 0.25f));
            island.set_waveform_path_2(build_wave_path(10, 2.1f, -1.2f * s.wave_phase, 0.3f));
            island.set_waveform_path_3(build_wave_path(5, 2.8f, 1.5f * s.wave_phase, 0.15f));
        } else {
            const QString flat = QString::fromLatin1(kFlatWavePath);
            island.set_waveform_path_1(flat);
            island.set_waveform_path_2(flat);
            island.set_waveform_path_3(flat);
        }
    }
    // Stored last, because the end sound and the final write above compare with the previous tick.
    s.last_timer_running = r.timer_running;
    s.last_stopwatch_running = r.stopwatch_running;
}

ClockActions::ClockActions(services::TimerHandle timer, PlaySound play_sound,
                           std::function<void(bool)> set_island_focusable, Clock clock)
    : timer_(std::move(timer)),
      play_sound_(std::move(play_sound)),
      set_focusable_(std::move(set_island_focusable)),
      clock_(std::move(clock)) {}

bool media_waveform_shown(const ui::VedudoWindow& island) {
    if (!island.get_expanded() || !island.get_media_show_waveform()) return false;
    return island.get_active_tab() == QLatin1String("media") || island.get_previous_tab() == QLatin1String("media");
}

// Asked after a tick, it relies on the flags that tick stored rather than on the timer state, so a
// stop already shown lets the ticker rest.
bool stopwatch_tick_has_work(const ui::VedudoWindow& island, const StopwatchTickState& s) {
    return s.last_timer_running || s.last_stopwatch_running ||
           (island.get_media_playing() && media_waveform_shown(island)) ||
           s.last_playing != (island.get_media_playing() ? 1 : 0);
}

StopwatchTicker::StopwatchTicker(ui::VedudoWindow& island, services::TimerHandle timer, PlaySound play_sound)
    : island_(&island), clock_(std::move(timer)), play_sound_(std::move(play_sound)) {
    timer_.setInterval(30);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    connect(&island, &ui::VedudoWindow::media_playing_changed, this, [this] { wake(); });
    // The media panel's lines are drawn at once when they come into view.
    for (auto signal : {&ui::VedudoWindow::expanded_changed, &ui::VedudoWindow::active_tab_changed,
                        &ui::VedudoWindow::previous_tab_changed, &ui::VedudoWindow::media_show_waveform_changed})
        connect(&island, signal, this, [this] {
            if (island_ && media_waveform_shown(*island_)) {
                // wake() comes first so that tick() can stop the timer again: with paused music
                // and no clock running it draws the flat lines once and rests.
                wake();
                tick();
            }
        });
    // Starts even when idle, so one tick notes the initial state before it rests.
    timer_.start();
}

void StopwatchTicker::wake() {
    // Starting an active QTimer restarts its interval, so frequent calls would keep putting off
    // the next tick.
    if (!timer_.isActive()) timer_.start();
}

void StopwatchTicker::tick() {
    ui::VedudoWindow* island = island_.data();
    if (!island || !clock_) {
        timer_.stop();
        return;
    }
    stopwatch_tick(*island, state_, *clock_, play_sound_);
    if (!stopwatch_tick_has_work(*island, state_)) timer_.stop();
}

void ClockActions::timer_start_pause() {
    services::toggle_timer(*timer_);
    if (on_change_) on_change_();
}
void ClockActions::timer_reset() {
    services::reset_timer(*timer_);
    if (on_change_) on_change_();
}
void ClockActions::stopwatch_reset() {
    services::reset_stopwatch(*timer_);
    if (on_change_) on_change_();
}

void ClockActions::stopwatch_toggle() {
    services::toggle_stopwatch(*timer_);
    if (play_sound_) play_sound_("stopwatch");
    if (on_change_) on_change_();
}

void ClockActions::timer_display_double_clicked(ui::VedudoWindow& island) {
    const services::Instant now = clock_();
    bool open = false;
    {
        // The lock covers last_press_ alone and is released before the island or a callback is
        // touched.
        std::lock_guard lock(press_mutex_);
        open = last_press_ && now - *last_press_ < std::chrono::milliseconds(500);
        last_press_ = now;
    }
    if (!open) return;
    const QStringList parts = island.get_timer_text().split(u':');
    // "12:34" fills 0, 12 and 34; "1:02:03" fills all three from the text. An unreadable part
    // falls back to 0 hours, 25 minutes or 30 seconds, and any other number of parts leaves the
    // fields as they were.
    if (parts.size() == 2 || parts.size() == 3) {
        const bool three = parts.size() == 3;
        const std::uint32_t h = three ? read_u32(parts[0]).value_or(0) : 0;
        const std::uint32_t m = read_u32(parts[three ? 1 : 0]).value_or(25);
        const std::uint32_t sec = read_u32(parts[three ? 2 : 1]).value_or(30);
        island.set_timer_edit_hours(QString::number(h));
        island.set_timer_edit_minutes(QString::number(m));
        island.set_timer_edit_seconds(QString::number(sec));
    }
    island.set_timer_editor_open(true);
    if (set_focusable_) set_focusable_(true);
}

// The three texts are read and applied before the editor closes; the focus granted on opening is
// given back last.
void ClockActions::timer_edit_confirmed(ui::VedudoWindow& island) {
    const std::uint64_t seconds = services::timer_seconds_from_editor(island.get_timer_edit_hours().toStdString(),
                                                                      island.get_timer_edit_minutes().toStdString(),
                                                                      island.get_timer_edit_seconds().toStdString());
    services::set_timer_duration(*timer_, seconds);
    if (on_change_) on_change_();
    island.set_timer_editor_open(false);
    if (set_focusable_) set_focusable_(false);
}

void ClockActions::timer_editor_closed(ui::VedudoWindow& island) {
    island.set_timer_editor_open(false);
    if (set_focusable_) set_focusable_(false);
}

// The handlers share ownership of the actions; the three that need the island hold it through a
// QPointer and do nothing once it is gone.
void install_clock_handlers(ui::VedudoWindow& island, std::shared_ptr<ClockActions> a) {
    QPointer<ui::VedudoWindow> weak(&island);
    island.on_timer_start_pause([a] { a->timer_start_pause(); });
    island.on_timer_reset([a] { a->timer_reset(); });
    island.on_stopwatch_toggle([a] { a->stopwatch_toggle(); });
    island.on_stopwatch_reset([a] { a->stopwatch_reset(); });
    island.on_timer_display_double_clicked([a, weak] {
        if (auto* w = weak.data()) a->timer_display_double_clicked(*w);
    });
    island.on_timer_edit_confirmed([a, weak] {
        if (auto* w = weak.data()) a->timer_edit_confirmed(*w);
    });
    island.on_timer_editor_closed([a, weak] {
        if (auto* w = weak.data()) a->timer_editor_closed(*w);
    });
}

}  // namespace lumox::core
