/*
 * Tells whether the screen is locked by asking logind and the desktop's screen saver, and lets a
 * caller sleep until either may have changed. A LockScreenWatch on the application's thread calls
 * note_change(), which sets a flag and wakes wait_for_change(). Each wait first has
 * watch_changes() check that the subscriptions still match the current connections, and falls back
 * to the base class's wait when they do not and cannot be renewed. The session path and the change
 * state have a mutex each, and the two are not held together.
 */
#include "platform/linux/linux_lock_screen.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QThread>

#include "platform/linux/lock_screen_watch.h"

namespace lumox::platform {
namespace {

// Also serves as a mark: watch_changes() compares the path with it to see that no session of its
// own was found.
const QString kAutoSession = QStringLiteral("/org/freedesktop/login1/session/auto");

}  // namespace

LinuxLockScreen::LinuxLockScreen(BusAddresses buses) : buses_(std::move(buses)) {}

LinuxLockScreen::~LinuxLockScreen() {
    std::lock_guard lock(change_mutex_);
    if (!watch_) return;
    // A QObject may be deleted directly only on its own thread; elsewhere the deletion is left to
    // that thread's event loop.
    if (watch_->thread() == QThread::currentThread()) delete watch_;
    else watch_->deleteLater();
}

bool LinuxLockScreen::is_locked() {
    // Held across both questions, since logind_locked() may fill session_path_. The screen saver
    // is asked only when logind reports no lock.
    std::lock_guard lock(mutex_);
    return logind_locked() || screensaver_active();
}

void LinuxLockScreen::find_session(const QDBusConnection& bus) {
    if (!session_path_.isEmpty()) return;
    // The process id is cast because the method takes an unsigned 32-bit argument, and D-Bus
    // matches calls by exact type.
    const QDBusMessage reply =
        call(bus, kLogin1, QStringLiteral("/org/freedesktop/login1"), kLogin1 + ".Manager",
             QStringLiteral("GetSessionByPID"), {QVariant::fromValue(static_cast<uint>(::getpid()))});
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        session_path_ = reply.arguments().first().value<QDBusObjectPath>().path();
    // Not in a session of its own (started from a service manager, say):
    // logind resolves "auto" to the caller's graphical session.
    if (session_path_.isEmpty()) session_path_ = kAutoSession;
}

bool LinuxLockScreen::logind_locked() {
    const QDBusConnection bus = system_bus(buses_);
    if (!bus.isConnected()) return false;
    find_session(bus);
    const QDBusMessage reply =
        call(bus, kLogin1, session_path_, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {kLogin1 + ".Session", QStringLiteral("LockedHint")});
    // No usable answer counts as not locked, which leaves the decision to the screen saver.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // Properties.Get wraps its result in a D-Bus variant, hence the second unwrapping before
    // toBool().
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

bool LinuxLockScreen::screensaver_active() {
    const QDBusConnection bus = session_bus(buses_);
    if (!bus.isConnected()) return false;
    const QDBusMessage reply = call(bus, kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"),
                                    kScreenSaver, QStringLiteral("GetActive"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().first().toBool();
}

void LinuxLockScreen::note_change() {
    {
        // The flag is set under the mutex so that a change cannot slip in between the waiter's
        // test of it and its going to sleep.
        std::lock_guard lock(change_mutex_);
        changed_ = true;
    }
    change_.notify_all();
}

bool LinuxLockScreen::watch_changes() {
    QDBusConnection system = system_bus(buses_);
    QDBusConnection session = session_bus(buses_);
    const QString system_name = system.isConnected() ? system.name() : QString();
    const QString session_name = session.isConnected() ? session.name() : QString();
    {
        std::lock_guard lock(change_mutex_);
        // These stay true once set. If the system bus was seen and is now away, waits poll even
        // with the session bus up; if it was never there, the session bus alone is enough.
        had_system_ = had_system_ || !system_name.isEmpty();
        had_session_ = had_session_ || !session_name.isEmpty();
        // A bus that went away tells nothing until it is back; without any
        // bus there is nothing to be told by.
        if ((had_system_ && system_name.isEmpty()) || (had_session_ && session_name.isEmpty()) ||
            (system_name.isEmpty() && session_name.isEmpty()))
            return false;
        if (watch_ && watched_system_ == system_name && watched_session_ == session_name) return true;
        if (watch_) watch_->deleteLater();
        // Cleared before the new watch is built, so that after a failure below the next call tries
        // again although the names are unchanged.
        watch_ = nullptr;
        watched_system_ = system_name;
        watched_session_ = session_name;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    auto* watch = new LockScreenWatch([this] { note_change(); });
    // Must be done from the thread that created the object, and comes before subscribing so that
    // its events are handled by the application's event loop.
    watch->moveToThread(app->thread());
    bool subscribed = true;
    if (!system_name.isEmpty()) {
        QString path;
        {
            std::lock_guard lock(mutex_);
            find_session(system);
            path = session_path_;
        }
        // "auto" names no object that sends signals: any session's then.
        subscribed = watch->subscribe_logind(system, path == kAutoSession ? QString() : path) && subscribed;
    }
    // The call stands left of && so that it is made even when the logind subscription failed.
    if (!session_name.isEmpty()) subscribed = watch->subscribe_screen_saver(session) && subscribed;
    // A partial subscription is not kept, as changes on the other bus would go unnoticed.
    if (!subscribed) {
        watch->deleteLater();
        return false;
    }
    std::lock_guard lock(change_mutex_);
    watch_ = watch;
    // What changed before the subscriptions were in place was told to no
    // one: the first wait ends at once, so that the caller reads again.
    changed_ = true;
    return true;
}

bool LinuxLockScreen::wait_for_change(std::chrono::milliseconds poll) {
    if (!watch_changes()) return LockScreen::wait_for_change(poll);
    std::unique_lock lock(change_mutex_);
    // Returns at once if a change came in since the last wait. Several changes before this point
    // merge into one, and an hour without any gives false.
    change_.wait_for(lock, kLongestWait, [this] { return changed_; });
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace lumox::platform
