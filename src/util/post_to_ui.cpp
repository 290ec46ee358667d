/*
 * Hands a closure to the application object's event loop, queued even when the caller is already
 * on that thread.
 */
#include "util/post_to_ui.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace lumox {

void post_to_ui(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

}  // namespace lumox
