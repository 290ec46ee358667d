#pragma once
#include <deque>
#include <mutex>

namespace lumox::platform {

// The scripted answers of a fake that reports one yes/no state per poll:
// the states in order, the last one repeating (no state at all reads as
// false); counts the polls.
class ScriptedStates {
public:
    void script(std::deque<bool> states) {
        std::lock_guard lock(mutex_);
        states_ = std::move(states);
    }
    int polls() const {
        std::lock_guard lock(mutex_);
        return polls_;
    }

protected:
    bool next_state() {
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
