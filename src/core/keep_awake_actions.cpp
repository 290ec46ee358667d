/*
 * Turns keep-awake clicks into service calls and shows refusals on the island. A refusal arrives
 * on another thread through a listener kept under the caffeine mutex, and is posted to the UI
 * thread before it touches the island or a timer. toggle and keep_for clear an old refusal first,
 * and end_timer_ holds at most one pending end.
 */
#include "core/keep_awake_actions.h"

#include <algorithm>
#include <climits>

#include "ui/vedudo_window.h"
#include "util/post_to_ui.h"

namespace lumox::core {

KeepAwakeActions::KeepAwakeActions(services::CaffeineHandle caffeine, services::ServicesHandle services,
                                   std::chrono::milliseconds minute, std::chrono::milliseconds refusal_shown)
    : caffeine_(std::move(caffeine)), services_(std::move(services)), minute_(minute) {
    refusal_timer_.setSingleShot(true);
    refusal_timer_.setTimerType(Qt::PreciseTimer);
    refusal_timer_.setInterval(static_cast<int>(std::min<long long>(refusal_shown.count(), INT_MAX)));
    QObject::connect(&refusal_timer_, &QTimer::timeout, [this] { clear_refusal(); });
}

KeepAwakeActions::~KeepAwakeActions() {
    // The listener captures this, so it is removed under the same mutex it was set under.
    std::lock_guard lock(caffeine_->mutex);
    caffeine_->refusal_listener = nullptr;
}

void KeepAwakeActions::show_refusals_on(ui::VedudoWindow& island) {
    island_ = &island;
    // The listener runs on the keep-awake thread: it only posts the reason.
    QPointer<QTimer> alive(&refusal_timer_);
    std::lock_guard lock(caffeine_->mutex);
    caffeine_->refusal_listener = [this, alive](const std::string& refusal) {
        post_to_ui([this, alive, text = QString::fromStdString(refusal)] {
            // refusal_timer_ is a member, so a null alive means this object has gone and must not
            // be used.
            if (alive) show_refusal(text);
        });
    };
}

void KeepAwakeActions::clear_refusal() {
    refusal_timer_.stop();
    if (island_) island_->set_keep_awake_refusal(QString());
}

void KeepAwakeActions::show_refusal(const QString& refusal) {
    if (!island_) return;
    // An empty text would look the same as clear_refusal, so a refusal without a reason gets a
    // fixed one.
    island_->set_keep_awake_refusal(refusal.isEmpty() ? QStringLiteral("no keep-awake facility") : refusal);
    refusal_timer_.start();
}

void KeepAwakeActions::toggle(bool keep_screen) {
    clear_refusal();
    // Dropped before the toggle, or an earlier timed end would later switch off a keep-awake
    // turned on by hand.
    end_timer_.reset();
    services::set_caffeine(*caffeine_, *services_, keep_screen);
}

void KeepAwakeActions::keep_for(int minutes, bool keep_screen) {
    if (minutes < 1) {
        toggle(keep_screen);
        return;
    }
    clear_refusal();
    // set_caffeine toggles, so while keep-awake is active start_caffeine is used instead and only
    // the display choice changes.
    if (services::snapshot_services(*services_).caffeine_active) {
        services::start_caffeine(*caffeine_, keep_screen);
    } else {
        services::set_caffeine(*caffeine_, *services_, keep_screen);
    }
    // Widened before multiplying: with a minute of 60000 ms, 40000 minutes give 2400000000, which
    // is capped to INT_MAX, 2147483647.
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
    // The three handlers below share ownership of a, so it lives as long as any of them.
    a->show_refusals_on(island);
    island.on_keep_awake_toggle([a](bool keep_screen) { a->toggle(keep_screen); });
    island.on_keep_awake_for([a](int minutes, bool keep_screen) { a->keep_for(minutes, keep_screen); });
    island.on_keep_screen_awake_changed([a](bool keep_screen) { a->keep_screen_changed(keep_screen); });
}

}  // namespace lumox::core
