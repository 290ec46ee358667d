#include "core/keep_awake_actions.h"

#include <algorithm>
#include <climits>

#include "ui/vedudo_window.h"

namespace lumox::core {

KeepAwakeActions::KeepAwakeActions(services::CaffeineHandle caffeine, services::ServicesHandle services,
                                   std::chrono::milliseconds minute)
    : caffeine_(std::move(caffeine)), services_(std::move(services)), minute_(minute) {}

void KeepAwakeActions::toggle(bool keep_screen) {
    end_timer_.reset();
    services::set_caffeine(*caffeine_, *services_, keep_screen);
}

void KeepAwakeActions::keep_for(int minutes, bool keep_screen) {
    if (minutes < 1) {
        toggle(keep_screen);
        return;
    }
    if (services::snapshot_services(*services_).caffeine_active) {
        services::start_caffeine(*caffeine_, keep_screen);
    } else {
        services::set_caffeine(*caffeine_, *services_, keep_screen);
    }
    const long long ms = std::min<long long>(static_cast<long long>(minutes) * minute_.count(), INT_MAX);
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(static_cast<int>(ms));
    QObject::connect(timer.get(), &QTimer::timeout, [this] { end_timed_keep_awake(); });
    timer->start();
    end_timer_ = std::move(timer);  // an earlier end is stopped with its timer
}

void KeepAwakeActions::keep_screen_changed(bool keep_screen) {
    if (services::snapshot_services(*services_).caffeine_active) services::start_caffeine(*caffeine_, keep_screen);
}

void KeepAwakeActions::end_timed_keep_awake() {
    if (services::snapshot_services(*services_).caffeine_active) services::turn_off_caffeine(*caffeine_, *services_);
}

void install_keep_awake_handlers(ui::VedudoWindow& island, std::shared_ptr<KeepAwakeActions> a) {
    island.on_keep_awake_toggle([a](bool keep_screen) { a->toggle(keep_screen); });
    island.on_keep_awake_for([a](int minutes, bool keep_screen) { a->keep_for(minutes, keep_screen); });
    island.on_keep_screen_awake_changed([a](bool keep_screen) { a->keep_screen_changed(keep_screen); });
}

}  // namespace lumox::core
