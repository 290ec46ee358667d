/*
 * Puts a stored copy between a slow power source and its readers, and keeps it fresh from a watch
 * thread.
 */
#include "services/power_poll.h"

#include "util/spawn.h"

namespace lumox::services {

void PolledPower::poll() {
    // The slow read runs before the lock is taken, so read() waits only while a value is copied.
    std::optional<platform::PowerStatus> status = source_ ? source_->read() : std::nullopt;
    std::lock_guard lock(mutex_);
    last_ = status;
}

std::optional<platform::PowerStatus> PolledPower::read() {
    std::lock_guard lock(mutex_);
    return last_;
}

bool PolledPower::wait_for_change(std::chrono::milliseconds longest) {
    return source_ ? source_->wait_for_change(longest) : Power::wait_for_change(longest);
}

void start_power_watch(std::shared_ptr<PolledPower> power) {
    power->poll();
    spawn_detached([power] {
        for (;;) {
            (void)power->wait_for_change(kPowerWatchLongest);
            power->poll();
        }
    });
}

}  // namespace lumox::services
