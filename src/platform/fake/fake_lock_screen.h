#pragma once
#include <deque>
#include <mutex>

#include "platform/lock_screen.h"

namespace lumox::platform {

// Answers from a script of states, one per poll; the last one repeats.
class FakeLockScreen : public LockScreen {
public:
    void script(std::deque<bool> states) {
        std::lock_guard lock(mutex_);
        states_ = std::move(states);
    }
    int polls() const {
        std::lock_guard lock(mutex_);
        return polls_;
    }
    bool is_locked() override {
        std::lock_guard lock(mutex_);
        ++polls_;
        if (states_.empty()) return false;
        const bool s = states_.front();
        if (states_.size() > 1) states_.pop_front();
        return s;
    }

private:
    mutable std::mutex mutex_;
    std::deque<bool> states_;
    int polls_ = 0;
};

}  // namespace lumox::platform
