#pragma once
// Whether any camera of the machine is in use.
#include <algorithm>
#include <chrono>
#include <thread>

namespace lumox::platform {

class Camera {
public:
    virtual ~Camera() = default;
    // True while some process of this user holds a video capture device open.
    virtual bool in_use() = 0;
    // Waits until in_use() may have changed (a video device was opened,
    // closed, added or removed) or `longest` has passed; answers whether
    // something happened. A backend that is not told of changes waits at
    // most change_poll_ms, so that its caller polls it that often.
    virtual bool wait_for_change(std::chrono::milliseconds longest) {
        std::this_thread::sleep_for(std::min(longest, std::chrono::milliseconds(change_poll_ms)));
        return false;
    }
    static constexpr int change_poll_ms = 2000;
};

}  // namespace lumox::platform
