/*
 * Drives a QML component from a test: the constructor loads it, process() moves time and events
 * on, and the lookups read the item tree that results. A failed load leaves root_ null, and the
 * lookups then answer null or an empty list.
 */
#include "support/qml_fixture.h"

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

#include "ui/qml_loader.h"

namespace lumox::test {

// The clock is made before the component, so it is already current when the QML is created. A
// clock that lives already is used as it is.
QmlFixture::QmlFixture(const QString& url, QObject* state) {
    if (!AnimationClock::current()) clock_ = std::make_unique<AnimationClock>();
    root_ = ui::create_root(engine_, url, state);
    EXPECT_NE(root_, nullptr) << "failed to load " << url.toStdString();
}

// The root goes in the destructor body, before the members engine_ and clock_ that it was created
// with.
QmlFixture::~QmlFixture() { delete root_; }

// findChild() does not test the object it is called on, so the root's own name is compared first.
QObject* QmlFixture::find(const QString& object_name) const {
    if (!root_) return nullptr;
    if (root_->objectName() == object_name) return root_;
    if (QObject* found = root_->findChild<QObject*>(object_name)) return found;
    if (auto* w = window()) return w->contentItem()->findChild<QObject*>(object_name);
    return nullptr;
}

QList<QQuickItem*> visible_items_named(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        // isVisible() also takes the parents into account, so nothing below a hidden item can be
        // visible and the walk may stop here.
        if (!item->isVisible()) return;
        if (item->objectName() == name) out.push_back(item);
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    if (root) walk(root);
    return out;
}

QPoint centre_of(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void press_middle(QWindow* window, Qt::MouseButton button) {
    const QPoint middle(window->width() / 2, window->height() / 2);
    QTest::mousePress(window, button, Qt::NoModifier, middle);
    QTest::mouseRelease(window, button, Qt::NoModifier, middle);
}

// done() is asked before the first frame and after each one. Time moves in whole frames: with ms =
// 40, three frames run (48 ms) before it gives up.
bool QmlFixture::process_until(const std::function<bool()>& done, int ms) {
    for (int passed = 0; !done(); passed += 16) {
        if (passed >= ms) return false;
        process(16);
        // processEvents() leaves deleteLater() objects to an event loop, and none runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QList<QQuickItem*> QmlFixture::visible_named(const QString& name) const {
    QQuickWindow* w = window();
    return visible_items_named(w ? w->contentItem() : nullptr, name);
}

// The order matters: the clock moves, then the events are delivered, then windows polish with the
// resulting sizes.
void QmlFixture::process(int ms) {
    AnimationClock* clock = AnimationClock::current();
    if (!clock) {
        QElapsedTimer timer;
        timer.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (ms > 0) QTest::qWait(1);
        } while (timer.elapsed() < ms);
        return;
    }
    clock->advance_by(ms);
    QCoreApplication::processEvents();
    // Positioners and layouts place their children when a window polishes
    // before its next frame: a shown window is given that frame.
    for (QWindow* shown : QGuiApplication::topLevelWindows()) {
        auto* window = qobject_cast<QQuickWindow*>(shown);
        // A window that is not exposed gets no frame, so waiting for its polish would run into the
        // time-out.
        if (window && window->isExposed() && QQuickTest::qIsPolishScheduled(window)) {
            EXPECT_TRUE(QQuickTest::qWaitForPolish(window)) << "the window polishes";
        }
    }
}

}  // namespace lumox::test
