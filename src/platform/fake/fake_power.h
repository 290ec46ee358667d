#pragma once
#include <condition_variable>
#include <mutex>

#include "platform/power.h"

namespace lumox::platform {

// Reports whatever the test scripted; counts the reads. Its waits end only
// when the test calls change(), whatever their longest says (they count
// and keep the longest asked).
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

    void change() {
        {
            std::lock_guard lock(mutex_);
            changed_ = true;
        }
        wake_.notify_all();
    }
    int waits() const {
        std::lock_guard lock(mutex_);
        return waits_;
    }
    std::chrono::milliseconds longest_asked() const {
        std::lock_guard lock(mutex_);
        return longest_asked_;
    }
    bool wait_for_change(std::chrono::milliseconds longest) override {
        std::unique_lock lock(mutex_);
        ++waits_;
        longest_asked_ = longest;
        wake_.wait(lock, [this] { return changed_; });
        changed_ = false;
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<PowerStatus> status_ = PowerStatus{};
    int reads_ = 0;
    int waits_ = 0;
    bool changed_ = false;
    std::chrono::milliseconds longest_asked_{0};
};

}  // namespace lumox::platform
