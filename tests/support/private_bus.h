#pragma once
// For tests that start fake D-Bus services (tests/fakes/*.py) on a private bus.
#include <QProcess>
#include <QString>

namespace lumox::test {

// A Python 3 with the dbus and gi modules, or empty. The distribution's
// interpreter has python3-dbus; a private one on PATH may not.
inline QString python_with_dbus() {
    for (const QString& p : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(p, {"-c", "import dbus, dbus.mainloop.glib, gi"});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return p;
    }
    return {};
}

}  // namespace lumox::test
