/*
 * Connects the platform's services to the island through shared handles. The constructor installs
 * the click handlers; start() then launches the poll thread, the watchers and two UI timers, and
 * is meant to be called once, as a second call would add another poll thread and connect the
 * timers again. Background threads write to the shared state or post to the UI thread, and the
 * one-second tick reads that state as a snapshot.
 */
#include "core/machine_services.h"

#include <QPointer>
#include <thread>

#include "ui/vedudo_window.h"
#include "util/post_to_ui.h"

namespace lumox::core {

MachineServiceHandles make_machine_service_handles(const platform::Platform& platform) {
    MachineServiceHandles h;
    h.services = services::make_services_state();
    h.timer = std::make_shared<services::SharedTimerState>();
    h.caffeine = std::make_shared<services::SharedCaffeineState>(platform.keep_awake);
    h.stats = std::make_shared<services::SharedStatsSampler>(platform.system_stats);
    return h;
}

MachineServices::MachineServices(ui::VedudoWindow& island, MachineServiceHandles handles,
                                 platform::Platform platform, PlaySound play_sound,
                                 std::function<AlertSettings()> alert_settings)
    : island_(island),
      handles_(std::move(handles)),
      platform_(std::move(platform)),
      play_sound_(std::move(play_sound)),
      alert_settings_(std::move(alert_settings)) {
    // Uses the members, not the parameters, which have been moved from by now.
    install_clock_handlers(island_, std::make_shared<ClockActions>(handles_.timer, play_sound_));
    install_keep_awake_handlers(island_, std::make_shared<KeepAwakeActions>(handles_.caffeine, handles_.services));
}

void MachineServices::main_tick_steps() {
    const services::ServicesSnapshot snapshot = services::snapshot_services(*handles_.services);
    // Asked for on each tick, so changed alert settings apply from the next one; without a source
    // the defaults are used.
    const AlertSettings settings = alert_settings_ ? alert_settings_() : AlertSettings{};
    if (platform_.power) battery_step(island_, power_state_, settings, *platform_.power, play_sound_);
    if (platform_.caps_lock) caps_lock_step(island_, power_state_, settings, *platform_.caps_lock, play_sound_);
    meters_step(island_, meters_, snapshot);
}

void MachineServices::start() {
    // Statistics, once a second for the life of the process.
    std::thread([stats = handles_.stats, state = handles_.services] {
        for (;;) {
            services::poll_system_stats(*stats, *state);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }).detach();

    // The weak handle is made here, on the UI thread; the watcher threads
    // only copy it into the closures they post.
    const QPointer<ui::VedudoWindow> island(&island_);
    // Copied for the same reason: the watcher closures must not reach back into this object.
    auto settings = alert_settings_;
    auto play = play_sound_;
    services::start_unlock_watcher(
        platform_.lock_screen, [play] { if (play) play("unlock"); },
        [island, settings] {
            post_to_ui([island, settings] {
                on_screen_unlocked(island.data(), settings ? settings() : AlertSettings{});
            });
        });
    services::start_camera_watcher(platform_.camera, [island](bool in_use) {
        post_to_ui([island, in_use] { set_camera_in_use(island.data(), in_use); });
    });

    // Capturing this is fine here because the timers are members and stop with the object; island_
    // is a plain reference and must outlive them.
    QObject::connect(&stopwatch_timer_, &QTimer::timeout, [this] {
        stopwatch_tick(island_, stopwatch_state_, *handles_.timer, play_sound_);
    });
    stopwatch_timer_.start(30);
    QObject::connect(&main_timer_, &QTimer::timeout, [this] { main_tick_steps(); });
    main_timer_.start(1000);
}

}  // namespace lumox::core
