#include "panels_fixture.h"

#include <QCoreApplication>
#include <QMutex>
#include <cstdio>
#include <QQuickItem>
#include <QUrl>

namespace lumox::test {

namespace {

QMutex warnings_lock;
QStringList collected;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&warnings_lock);
        collected.push_back(message);
    }
    if (previous)
        previous(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

PanelsFixture::PanelsFixture() {
    {
        QMutexLocker lock(&warnings_lock);
        collected.clear();
    }
    previous = qInstallMessageHandler(collect);
    state_.set_expanded(true);
    state_.set_content_visible(true);
    state_.set_pill_state("open");
    state_.set_pill_progress(1.0);
    const QString url = QStringLiteral("qrc:/ui/island/VedudoWindow.qml");
    qml_ = std::make_unique<QmlFixture>(url, &state_);
}

PanelsFixture::~PanelsFixture() {
    qml_.reset();
    qInstallMessageHandler(previous);
    previous = nullptr;
}

void PanelsFixture::settle(int ms) {
    QmlFixture::process(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QmlFixture::process();
}

QQuickItem* PanelsFixture::host() const { return qml_->item("panel_host"); }

namespace {

// Items made by a Repeater or a Loader are reached through the visual tree,
// not always through QObject children.
QQuickItem* find_item(QQuickItem* from, const QString& name) {
    if (!from) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = find_item(child, name)) return found;
    return nullptr;
}

}  // namespace

QQuickItem* PanelsFixture::item(const char* object_name) const {
    const QString name = QString::fromLatin1(object_name);
    if (QQuickItem* found = qml_->item(name)) return found;
    QQuickWindow* w = qml_->window();
    return w ? find_item(w->contentItem(), name) : nullptr;
}

QStringList PanelsFixture::warnings() const {
    QMutexLocker lock(&warnings_lock);
    return collected;
}

}  // namespace lumox::test
