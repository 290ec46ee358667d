#include "support/private_bus.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QTemporaryFile>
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

namespace {

// A session bus (listening where --address says, else in /tmp) that starts
// no service of the machine's (a desktop portal
// installed there would answer in place of the test's fakes, or hang), and
// lets every client own any name and talk to any other.
const char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

bool running(pid_t pid) {
    if (::kill(pid, 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype end_of_name = text.lastIndexOf(')');
    return end_of_name < 0 || text.mid(end_of_name + 2, 1) != "Z";
}

}  // namespace

PrivateBus::PrivateBus(QString listen) : listen_(listen.isEmpty() ? QStringLiteral("unix:tmpdir=/tmp") : listen) {
    static std::atomic<int> counter{0};
    connection_name_ = QStringLiteral("lumox-test-bus-%1").arg(counter++);
    start();
}

bool PrivateBus::start() {
    if (pid_ > 0) return true;
    // Read once, as the daemon starts.
    QTemporaryFile config(QDir::temp().filePath(QStringLiteral("lumox-test-bus-XXXXXX.conf")));
    if (!config.open() || config.write(kBusConfig) != static_cast<qint64>(sizeof kBusConfig - 1) || !config.flush())
        return false;
    QProcess daemon;
    daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--address=" + listen_, "--fork",
                                 "--print-address=1", "--print-pid=1", "--nopidfile"});
    if (!daemon.waitForFinished(10000)) return false;
    const QStringList out = QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (out.size() < 2) return false;
    address_ = out[0].trimmed();
    pid_ = out[1].trimmed().toLong();
    return pid_ > 0;
}

void PrivateBus::stop() {
    QDBusConnection::disconnectFromBus(connection_name_);
    if (pid_ <= 0) return;
    const auto pid = static_cast<pid_t>(pid_);
    pid_ = 0;
    ::kill(pid, SIGTERM);
    // Not this process's child (it forked away): gone once it cannot be
    // signalled or has ended (a zombie until whoever adopted it reaps it).
    QDeadlineTimer deadline(10000);
    while (running(pid) && !deadline.hasExpired()) QThread::msleep(10);
}

PrivateBus::~PrivateBus() { stop(); }

QDBusConnection PrivateBus::connection() const {
    return QDBusConnection::connectToBus(address_, connection_name_);
}

}  // namespace lumox::test
