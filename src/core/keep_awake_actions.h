#pragma once
// The handlers behind the island's keep-awake button and menu, with the one
// timer that ends a timed keep-awake.
#include <QTimer>
#include <chrono>
#include <memory>

#include "services/keep_awake.h"
#include "services/services_state.h"

namespace lumox::ui {
class VedudoWindow;
}

namespace lumox::core {

class KeepAwakeActions {
public:
    // minute: the length of one menu minute (shorter in tests).
    KeepAwakeActions(services::CaffeineHandle caffeine, services::ServicesHandle services,
                     std::chrono::milliseconds minute = std::chrono::minutes(1));

    // The keep-awake button and the menu's main row: the toggle. A manual
    // on or off cancels a pending timed end.
    void toggle(bool keep_screen);
    // A duration row: on (or kept on with the new display choice) and ended
    // after that many minutes; a later choice replaces the earlier end.
    void keep_for(int minutes, bool keep_screen);
    // "Keep Screen Awake Too": applies the new display choice while on.
    void keep_screen_changed(bool keep_screen);

    bool end_pending() const { return end_timer_ && end_timer_->isActive(); }

private:
    void end_timed_keep_awake();

    services::CaffeineHandle caffeine_;
    services::ServicesHandle services_;
    std::chrono::milliseconds minute_;
    std::unique_ptr<QTimer> end_timer_;
};

void install_keep_awake_handlers(ui::VedudoWindow& island, std::shared_ptr<KeepAwakeActions> actions);

}  // namespace lumox::core
