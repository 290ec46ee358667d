#include "platform/linux/dbus_buses.h"

#include "platform/linux/session_bus_link.h"

namespace lumox::platform {
namespace {

QDBusConnection connect_to(const QString& address, QDBusConnection::BusType fallback, const char* tag) {
    if (address.isEmpty()) {
        // The session bus through the link that comes back with it.
        return fallback == QDBusConnection::SystemBus ? QDBusConnection::systemBus()
                                                       : SessionBusLink::instance().connection();
    }
    // One named connection per address, shared by every backend that uses it.
    return QDBusConnection::connectToBus(address, QStringLiteral("lumox-%1-%2").arg(tag, address));
}

}  // namespace

QDBusConnection system_bus(const BusAddresses& a) {
    return connect_to(a.system, QDBusConnection::SystemBus, "system");
}

QDBusConnection session_bus(const BusAddresses& a) {
    return connect_to(a.session, QDBusConnection::SessionBus, "session");
}

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QList<QVariant>& args) {
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, interface, method);
    msg.setArguments(args);
    return bus.call(msg, QDBus::Block, kDbusTimeoutMs);
}

}  // namespace lumox::platform
