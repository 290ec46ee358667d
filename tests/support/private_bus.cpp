#include "support/private_bus.h"

#include <signal.h>

#include <QProcess>
#include <QStringList>
#include <atomic>

namespace lumox::test {

QString python_with_dbus() {
    static const QString found = [] {
        for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess probe;
            probe.start(p, {"-c", "import dbus, dbus.mainloop.glib, gi"});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return p;
        }
        return QString();
    }();
    return found;
}

PrivateBus::PrivateBus() {
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--fork", "--print-address=1", "--print-pid=1", "--nopidfile"});
    if (!daemon.waitForFinished(10000)) return;
    const QStringList out = QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (out.size() < 2) return;
    address_ = out[0].trimmed();
    pid_ = out[1].trimmed().toLong();
    static std::atomic<int> counter{0};
    connection_name_ = QStringLiteral("lumox-test-bus-%1").arg(counter++);
}

PrivateBus::~PrivateBus() {
    QDBusConnection::disconnectFromBus(connection_name_);
    if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGTERM);
}

QDBusConnection PrivateBus::connection() const {
    return QDBusConnection::connectToBus(address_, connection_name_);
}

}  // namespace lumox::test
