#include "services/power_poll.h"

#include <chrono>
#include <thread>

#include "util/spawn.h"

namespace lumox::services {

void PolledPower::poll() {
    std::optional<platform::PowerStatus> status = source_ ? source_->read() : std::nullopt;
    std::lock_guard lock(mutex_);
    last_ = status;
}

std::optional<platform::PowerStatus> PolledPower::read() {
    std::lock_guard lock(mutex_);
    return last_;
}

void start_power_poll(std::shared_ptr<PolledPower> power) {
    power->poll();
    spawn_detached([power] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            power->poll();
        }
    });
}

}  // namespace lumox::services
