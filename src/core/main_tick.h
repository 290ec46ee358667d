#pragma once
// The one-second heartbeat of what the island shows without a user action.
// Each tick takes one services snapshot and the current settings and writes
// the island (and, while it is open, the settings window's clock preview).
#include <QPointer>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/alerts.h"
#include "core/calendar_card.h"
#include "core/lyrics_step.h"
#include "core/meters.h"
#include "core/now_playing.h"
#include "core/power_alerts.h"
#include "native/widget_manager.h"
#include "platform/caps_lock.h"
#include "platform/power.h"
#include "services/app_context.h"
#include "ui/fwd.h"

namespace lumox::core {

struct MainTickState {
    services::AppContext context;  // only its services handle is used
    // The last 20 samples of each meter.
    MeterState meters;
    QPointer<ui::VedudoWindow> vedudo;
    // Where the battery and keyboard state are read; the tick skips a step
    // whose source is missing.
    std::shared_ptr<platform::Power> power;
    std::shared_ptr<platform::CapsLock> caps_lock;
    PlaySound play_sound;
    // Now playing: texts, held play state, smoothed position, pictures and
    // accent; shared with the media buttons' handlers.
    std::shared_ptr<NowPlayingState> now_playing = std::make_shared<NowPlayingState>();
    // The lyrics cache and the lines shown.
    LyricsTickState lyrics;
    // The calendar card's day strip; shared with the card's handlers.
    std::shared_ptr<SharedCalendarStrip> calendar_strip = make_calendar_strip(local_today());
    // The desktop widget windows; shared with the handlers that change
    // widget settings. None: the tick has no widget step.
    std::shared_ptr<native::WidgetManager> widget_manager;
    std::uint64_t tick_count = 0;  // counted before use: the first tick sees 1
    // Charger, low-battery and caps-lock states of the previous tick; unknown
    // at start, so the first tick only records and raises no alert.
    PowerAlertState power_alerts;
};

// The timer body. Does nothing once the island is gone.
void main_tick(MainTickState& state);

// The tick's now-playing step alone (texts, play state, position, art, the
// lyrics line), from a fresh snapshot: run as soon as the media worker sees
// another track or playing state, so that the pill and the panels show it
// in the next frame rather than at the next second.
void now_playing_step(MainTickState& state);

// The tick's calendar step alone, from a fresh snapshot: run when a
// download, a sign-in or a disconnect has changed the calendar.
void calendar_now_step(MainTickState& state);

}  // namespace lumox::core
