#pragma once
#include <condition_variable>
#include <mutex>

#include "platform/linux/dbus_buses.h"
#include "platform/lock_screen.h"

class QObject;

namespace lumox::platform {

// Locked while logind marks this session's LockedHint, or while the desktop's
// org.freedesktop.ScreenSaver reports itself active.
//
// Both services say when that changes (PropertiesChanged, ActiveChanged),
// so a wait lasts until one of them does, a service comes or goes, or a bus
// drops the connection; nothing is asked in between. Polling is left for
// the time a bus that was there is away, and for a process without any bus.
class LinuxLockScreen : public LockScreen {
public:
    static constexpr std::chrono::hours kLongestWait{1};

    explicit LinuxLockScreen(BusAddresses buses = {});
    ~LinuxLockScreen() override;
    LinuxLockScreen(const LinuxLockScreen&) = delete;
    LinuxLockScreen& operator=(const LinuxLockScreen&) = delete;

    bool is_locked() override;
    // Called from one thread (the watcher's).
    bool wait_for_change(std::chrono::milliseconds poll) override;

private:
    bool logind_locked();
    bool screensaver_active();
    void find_session(const QDBusConnection& bus);  // with mutex_ held
    // Subscribes anew when the connections changed; false while waits
    // have to poll.
    bool watch_changes();
    void note_change();

    BusAddresses buses_;
    std::mutex mutex_;
    QString session_path_;  // found on first use

    std::mutex change_mutex_;  // guards what follows
    std::condition_variable change_;
    bool changed_ = false;
    QObject* watch_ = nullptr;  // lives on the application's thread
    QString watched_system_, watched_session_;  // the connections it listens on
    bool had_system_ = false, had_session_ = false;  // each bus was connected once
};

}  // namespace lumox::platform
