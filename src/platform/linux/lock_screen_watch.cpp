/*
 * Turns D-Bus signals about the lock state into one bare callback. Each subscribe function
 * registers slots of this object on the bus it is given, and every slot ends in tell(), which
 * passes no values on, so whoever is told has to read the state again. Only the logind property
 * slot looks at its arguments first.
 */
#include "platform/linux/lock_screen_watch.h"

#include <QDBusConnection>

#include "platform/linux/dbus_buses.h"

namespace lumox::platform {

// The {name} list is matched against the signal's first argument, so owner changes of other names
// do not reach the slot and it needs no check of its own.
bool LockScreenWatch::watch_name(QDBusConnection& bus, const QString& name) {
    return bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), {name},
                       QString(), this, SLOT(name_owner_changed(QString, QString, QString)));
}

// The service is left empty because the D-Bus library raises this signal inside the process when
// the connection drops; no peer on the bus sends it.
bool LockScreenWatch::watch_disconnection(QDBusConnection& bus) {
    return bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                       QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                       SLOT(disconnected()));
}

bool LockScreenWatch::subscribe_logind(QDBusConnection& bus, const QString& session_path) {
    // Only the session interface's properties: the bus filters the rest out
    // (arg0 is the interface name).
    const bool properties =
        bus.connect(kLogin1, session_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), {kLogin1 + QStringLiteral(".Session")}, QString(), this,
                    SLOT(session_properties_changed(QString, QVariantMap, QStringList)));
    const bool name = watch_name(bus, kLogin1);
    const bool gone = watch_disconnection(bus);
    // Combined only here, so that a refused subscription does not keep the later ones from being
    // tried; those that succeeded stay active even when the result is false.
    return properties && name && gone;
}

bool LockScreenWatch::subscribe_screen_saver(QDBusConnection& bus) {
    const bool active = bus.connect(kScreenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaver,
                                    QStringLiteral("ActiveChanged"), this, SLOT(screen_saver_active_changed(bool)));
    const bool name = watch_name(bus, kScreenSaver);
    const bool gone = watch_disconnection(bus);
    return active && name && gone;
}

void LockScreenWatch::name_owner_changed(const QString&, const QString&, const QString&) { tell(); }

void LockScreenWatch::session_properties_changed(const QString&, const QVariantMap& changed,
                                                 const QStringList& invalidated) {
    // The session's idle hint and the like change too; only the lock is news.
    const QString locked = QStringLiteral("LockedHint");
    // A service may announce a property as invalidated without sending its new value, so both
    // lists count.
    if (changed.contains(locked) || invalidated.contains(locked)) tell();
}

void LockScreenWatch::screen_saver_active_changed(bool) { tell(); }

void LockScreenWatch::disconnected() { tell(); }

}  // namespace lumox::platform
