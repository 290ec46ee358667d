#pragma once
#include <mutex>

#include "platform/power.h"

namespace lumox::platform {

// Reports whatever the test scripted; counts the reads.
class FakePower : public Power {
public:
    void set(std::optional<PowerStatus> status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    int reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }
    std::optional<PowerStatus> read() override {
        std::lock_guard lock(mutex_);
        ++reads_;
        return status_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<PowerStatus> status_ = PowerStatus{};
    int reads_ = 0;
};

}  // namespace lumox::platform
