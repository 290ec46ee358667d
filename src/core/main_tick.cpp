#include "core/main_tick.h"

#include "core/clock_widgets_tick.h"
#include "core/window_fill.h"
#include "services/calendar_sync.h"
#include "settings/store.h"
#include "ui/settings_window.h"
#include "ui/vedudo_window.h"
#include "ui/window_registry.h"
#include "util/civil_time.h"
#include "util/process_values.h"

namespace lumox::core {
namespace {

void now_playing_from(ui::VedudoWindow& island, MainTickState& state, const services::ServicesSnapshot& snapshot,
                      const settings::LumoxSettings& settings) {
    const Clock::time_point now = Clock::now();
    const NowPlayingTick playing = update_now_playing(island, *state.now_playing, snapshot.media,
                                                      settings.appearance.accent_color,
                                                      settings.media.adaptive_accent, now);
    lyrics_step(island, state.lyrics, snapshot.media.title, snapshot.media.artist, playing.position, now);
}

void calendar_from(ui::VedudoWindow& island, MainTickState& state, const services::ServicesSnapshot& snapshot,
                   const settings::LumoxSettings& settings) {
    island.set_calendar_has_feed(services::ics_address_set(settings.media));
    if (state.calendar_strip) calendar_step(island, *state.calendar_strip, snapshot.calendar, local_today());
}

}  // namespace

void calendar_now_step(MainTickState& state) {
    ui::VedudoWindow* island = state.vedudo.data();
    if (!island) return;
    calendar_from(*island, state, services::snapshot_services(*state.context.services), settings::load_settings());
}

void now_playing_step(MainTickState& state) {
    ui::VedudoWindow* island = state.vedudo.data();
    if (!island) return;
    now_playing_from(*island, state, services::snapshot_services(*state.context.services), settings::load_settings());
}

void main_tick(MainTickState& state) {
    // In this order: the island, or nothing at all.
    ui::VedudoWindow* island = state.vedudo.data();
    if (!island) return;

    // One snapshot: every service value of this tick comes from it.
    const services::ServicesSnapshot snapshot = services::snapshot_services(*state.context.services);

    // Island clock, then world clock from one UTC instant.
    refresh_vedudo_clock(*island);
    write_world_clock(*island, unix_now());

    // The current settings: every setting below comes from this record.
    const settings::LumoxSettings settings = settings::load_settings();

    const AlertSettings alerts = alert_settings_from(settings);

    // Battery and charger, with their alerts and sounds.
    if (state.power) battery_step(*island, state.power_alerts, alerts, *state.power, state.play_sound);

    // Auto-hide.
    island->set_auto_hide(settings.appearance.auto_hide);

    // The settings window's clock preview, only while it is open.
    if (ui::SettingsWindow* window = ui::settings_window_handle().data()) {
        if (window->window() && window->window()->isVisible()) show_clock_preview_in_settings(*window, settings);
    }

    // Caps lock alert and sounds.
    if (state.caps_lock) caps_lock_step(*island, state.power_alerts, alerts, *state.caps_lock, state.play_sound);

    // Meters: the tick count advances every tick; the keep-awake flag
    // goes with them.
    ++state.tick_count;
    meters_step(*island, state.meters, snapshot);

    // Desktop clock widgets.
    if (state.widget_manager) clock_widgets_step(*state.widget_manager, settings.widgets, local_civil_time(unix_now()));

    // Now playing, with the lyrics line at the smoothed position.
    now_playing_from(*island, state, snapshot, settings);

    // Calendar card: events, connected flag, status line, day strip (a
    // download is shown when it lands; the tick brings the day's change).
    calendar_from(*island, state, snapshot, settings);
}

}  // namespace lumox::core
