#pragma once
// For tests that start fake D-Bus services (tests/fakes/*.py) on a private bus.
#include <QDBusConnection>
#include <QString>

namespace lumox::test {

// A dbus-daemon of its own, stopped with the object.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return pid_ > 0; }
    // The bus address, for DBUS_SESSION_BUS_ADDRESS of the processes on it.
    const QString& address() const { return address_; }
    // A connection of this process to the bus (one per bus object).
    QDBusConnection connection() const;

private:
    QString address_;
    long pid_ = 0;
    QString connection_name_;
};

// A Python 3 with the dbus and gi modules, or empty. The distribution's
// interpreter has python3-dbus; a private one on PATH may not.
QString python_with_dbus();

}  // namespace lumox::test
