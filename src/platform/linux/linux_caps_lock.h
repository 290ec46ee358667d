#pragma once
#include <mutex>

#include "platform/caps_lock.h"

struct xcb_connection_t;

namespace lumox::platform {

// The caps lock toggle from the X keyboard extension's locked modifiers, on a
// connection of its own to $DISPLAY (opened on first use, re-opened after
// the server went away).
class LinuxCapsLock : public CapsLock {
public:
    LinuxCapsLock() = default;
    ~LinuxCapsLock() override;
    std::optional<bool> is_on() override;

private:
    bool connect();
    void disconnect();

    std::mutex mutex_;
    xcb_connection_t* conn_ = nullptr;
};

}  // namespace lumox::platform
