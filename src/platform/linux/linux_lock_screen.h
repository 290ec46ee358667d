#pragma once
#include <mutex>

#include "platform/linux/dbus_buses.h"
#include "platform/lock_screen.h"

namespace lumox::platform {

// Locked while logind marks this session's LockedHint, or while the desktop's
// org.freedesktop.ScreenSaver reports itself active.
class LinuxLockScreen : public LockScreen {
public:
    explicit LinuxLockScreen(BusAddresses buses = {});
    bool is_locked() override;

private:
    bool logind_locked();
    bool screensaver_active();

    BusAddresses buses_;
    std::mutex mutex_;
    QString session_path_;  // found on first use
};

}  // namespace lumox::platform
