#pragma once
// Whether the session's lock screen is up.
#include <chrono>
#include <thread>

namespace lumox::platform {

class LockScreen {
public:
    virtual ~LockScreen() = default;
    // True while the session is locked. A session whose state cannot be
    // asked counts as not locked. May block for about a second at most.
    virtual bool is_locked() = 0;
    // Waits until is_locked() may answer otherwise; answers whether
    // something was told. A backend that is told of changes waits for them
    // (an hour at most); one that is not waits `poll`, the pace at which its
    // caller would ask again.
    virtual bool wait_for_change(std::chrono::milliseconds poll) {
        std::this_thread::sleep_for(poll);
        return false;
    }
};

}  // namespace lumox::platform
