#pragma once
// Runs the machine-facing services for the island until the application
// core's own timers take them over: the statistics poll thread, the
// lock-screen and camera watchers, the 30 ms countdown/stopwatch tick and a
// one-second tick with the battery, caps lock and meter steps; installs the
// Clock panel and keep-awake handlers.
#include <QTimer>
#include <functional>
#include <memory>

#include "core/alerts.h"
#include "core/clock_tick.h"
#include "core/keep_awake_actions.h"
#include "core/meters.h"
#include "core/power_alerts.h"
#include "platform/platform.h"
#include "services/keep_awake.h"
#include "services/services_state.h"
#include "services/system_stats.h"
#include "services/timer_state.h"
#include "services/watchers.h"

namespace lumox::ui {
class VedudoWindow;
}

namespace lumox::core {

struct MachineServiceHandles {
    services::ServicesHandle services;
    services::TimerHandle timer;
    services::CaffeineHandle caffeine;
    services::StatsHandle stats;
};

// Handles made from the platform's facilities, with their start values.
MachineServiceHandles make_machine_service_handles(const platform::Platform& platform);

class MachineServices {
public:
    MachineServices(ui::VedudoWindow& island, MachineServiceHandles handles, platform::Platform platform,
                    PlaySound play_sound = {}, std::function<AlertSettings()> alert_settings = {});
    // Starts the threads and timers (threads run for the rest of the process).
    void start();
    // The body of the one-second tick (its service steps only).
    void main_tick_steps();

    const MachineServiceHandles& handles() const { return handles_; }

private:
    ui::VedudoWindow& island_;
    MachineServiceHandles handles_;
    platform::Platform platform_;
    PlaySound play_sound_;
    std::function<AlertSettings()> alert_settings_;
    PowerAlertState power_state_;
    MeterState meters_;
    StopwatchTickState stopwatch_state_;
    QTimer main_timer_, stopwatch_timer_;
};

}  // namespace lumox::core
