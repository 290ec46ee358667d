#include "app/after_first_frame.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

namespace lumox::app {

void after_first_frame(QQuickWindow& window, std::function<void()> steps, int at_latest_ms) {
    // The threaded render loop emits frameSwapped on its own thread: the
    // queued connection brings it to the UI thread.
    auto* gate = new QObject(QCoreApplication::instance());
    auto run_once = [gate, steps = std::move(steps)] {
        if (gate->property("done").toBool()) return;
        gate->setProperty("done", true);
        gate->deleteLater();
        steps();
    };
    QObject::connect(&window, &QQuickWindow::frameSwapped, gate, run_once, Qt::QueuedConnection);
    QTimer::singleShot(at_latest_ms, gate, run_once);
}

}  // namespace lumox::app
