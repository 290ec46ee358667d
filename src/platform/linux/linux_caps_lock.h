#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/caps_lock.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace lumox::platform {

// The caps lock toggle from the X keyboard extension's locked modifiers, on a
// connection of its own to the display (opened on first use, re-opened after
// the server went away).
//
// Read on the application's thread, the state is asked once; from then on
// the server tells each change of the locked modifiers (XKB StateNotify
// limited to them, so plain key presses wake nothing) and is_on() answers
// from the last one without a round trip. Read on another thread, each call
// asks the server.
class LinuxCapsLock : public CapsLock {
public:
    // display: the X display (empty: $DISPLAY).
    explicit LinuxCapsLock(std::string display = {});
    ~LinuxCapsLock() override;
    LinuxCapsLock(const LinuxCapsLock&) = delete;
    LinuxCapsLock& operator=(const LinuxCapsLock&) = delete;
    std::optional<bool> is_on() override;

private:
    bool connect();
    void disconnect();
    bool watch();        // selects the notifications and follows the socket
    void read_events();  // every waiting event; notes the last lock state

    std::mutex mutex_;
    std::string display_;
    xcb_connection_t* conn_ = nullptr;
    std::uint8_t xkb_event_ = 0;
    QSocketNotifier* notifier_ = nullptr;  // lives on the application's thread
    std::optional<bool> on_;               // what the last notification (or ask) said
};

}  // namespace lumox::platform
