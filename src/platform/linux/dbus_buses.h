#pragma once
// The two D-Bus buses the backends talk to. An empty address means the
// standard bus; tests give the address of a private daemon instead.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace lumox::platform {

struct BusAddresses {
    QString system;   // logind
    QString session;  // the screen saver
};

QDBusConnection system_bus(const BusAddresses& addresses);
QDBusConnection session_bus(const BusAddresses& addresses);

// Names more than one backend calls.
inline const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
inline const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");

// Every call the backends make waits this long for its answer at most.
inline constexpr int kDbusTimeoutMs = 1000;

// Sends a method call and waits for the reply (at most kDbusTimeoutMs).
QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QList<QVariant>& args = {});

}  // namespace lumox::platform
