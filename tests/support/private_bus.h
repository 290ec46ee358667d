#pragma once
// For tests that start fake D-Bus services (tests/fakes/*.py) on a private bus.
#include <QDBusConnection>
#include <QString>

namespace lumox::test {

// A dbus-daemon of its own, stopped with the object.
class PrivateBus {
public:
    // listen: where the daemon listens (a unix:path= address, so that a
    // later start listens at the same address); empty: a new socket in /tmp.
    explicit PrivateBus(QString listen = {});
    ~PrivateBus();
    // Ends the daemon and waits until it is gone; start() starts a new one
    // at the same listen address (answers whether it runs).
    void stop();
    bool start();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return pid_ > 0; }
    // The bus address, for DBUS_SESSION_BUS_ADDRESS of the processes on it.
    const QString& address() const { return address_; }
    // A connection of this process to the bus (one per bus object).
    QDBusConnection connection() const;

private:
    QString listen_;
    QString address_;
    long pid_ = 0;
    QString connection_name_;
};

// A Python 3 with the dbus and gi modules, or empty. The distribution's
// interpreter has python3-dbus; a private one on PATH may not.
QString python_with_dbus();

}  // namespace lumox::test
