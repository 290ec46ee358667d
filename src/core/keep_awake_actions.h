#pragma once
// The handlers behind the island's keep-awake button and menu, with the one
// timer that ends a timed keep-awake, and the reason of a refused keep-awake
// on the island until its own timer or the next click clears it.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

#include "services/keep_awake.h"
#include "services/services_state.h"
#include "ui/fwd.h"

namespace lumox::core {

class KeepAwakeActions {
public:
    // minute: the length of one menu minute (shorter in tests); refusal_shown:
    // how long the island shows why keep-awake was refused.
    KeepAwakeActions(services::CaffeineHandle caffeine, services::ServicesHandle services,
                     std::chrono::milliseconds minute = std::chrono::minutes(1),
                     std::chrono::milliseconds refusal_shown = std::chrono::seconds(6));
    ~KeepAwakeActions();

    // Shows refusals on island from now on (keep_awake_refusal).
    void show_refusals_on(ui::VedudoWindow& island);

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
    // A click starts a new request: the reason of an earlier refusal no
    // longer holds.
    void clear_refusal();
    void show_refusal(const QString& refusal);

    services::CaffeineHandle caffeine_;
    services::ServicesHandle services_;
    std::chrono::milliseconds minute_;
    std::unique_ptr<QTimer> end_timer_;
    QPointer<ui::VedudoWindow> island_;
    QTimer refusal_timer_;
};

void install_keep_awake_handlers(ui::VedudoWindow& island, std::shared_ptr<KeepAwakeActions> actions);

}  // namespace lumox::core
