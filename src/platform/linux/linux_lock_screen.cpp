#include "platform/linux/linux_lock_screen.h"

#include <unistd.h>

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace lumox::platform {

LinuxLockScreen::LinuxLockScreen(BusAddresses buses) : buses_(std::move(buses)) {}

bool LinuxLockScreen::is_locked() {
    std::lock_guard lock(mutex_);
    return logind_locked() || screensaver_active();
}

bool LinuxLockScreen::logind_locked() {
    const QDBusConnection bus = system_bus(buses_);
    if (!bus.isConnected()) return false;
    if (session_path_.isEmpty()) {
        const QDBusMessage reply =
            call(bus, kLogin1, QStringLiteral("/org/freedesktop/login1"), kLogin1 + ".Manager",
                 QStringLiteral("GetSessionByPID"), {QVariant::fromValue(static_cast<uint>(::getpid()))});
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            session_path_ = reply.arguments().first().value<QDBusObjectPath>().path();
        // Not in a session of its own (started from a service manager, say):
        // logind resolves "auto" to the caller's graphical session.
        if (session_path_.isEmpty()) session_path_ = QStringLiteral("/org/freedesktop/login1/session/auto");
    }
    const QDBusMessage reply =
        call(bus, kLogin1, session_path_, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {kLogin1 + ".Session", QStringLiteral("LockedHint")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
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

}  // namespace lumox::platform
