/*
 * Loads the island's QML on a state object that is already fully open, and lets tests move time,
 * find items, click and count frames. The constructor starts capturing messages and fills the
 * state before loading; the destructor takes the QML down before it restores the message handler.
 * settle() moves only the test clock, while the frame counts move it in step with real time.
 * Clicks and frame counts need show() first.
 */
#include "panels_fixture.h"

#include <QCoreApplication>
#include <QMutex>
#include <cstdio>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace lumox::test {

namespace {

QMutex warnings_lock;
QStringList collected;
// Only one fixture may live at a time: a second would store collect itself here, and collect would
// then call itself without end.
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The lock covers only the append and is released before the message is passed on, so a
    // handler that logs again doesn't deadlock.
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
        // The inner block frees the lock before the QML loads, as warnings from loading take it
        // again in collect.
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
    // The QML goes first, so that messages from its teardown are still collected and passed on.
    qml_.reset();
    qInstallMessageHandler(previous);
    previous = nullptr;
}

void PanelsFixture::settle(int ms) {
    QmlFixture::process(ms);
    // Deferred deletes aren't delivered by plain event processing outside an event loop, so they
    // are sent explicitly; the second pass lets bindings react to the removals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QmlFixture::process();
}

namespace {

// Counts the frames a window swaps while it lives; frameSwapped comes from
// the render thread where there is one.
class FrameCounter {
public:
    // The queued connection runs the increment in the window's thread, so the count rises only
    // while events are processed.
    explicit FrameCounter(QQuickWindow* window)
        : connection_(QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++frames; },
                                       Qt::QueuedConnection)) {}
    ~FrameCounter() { QObject::disconnect(connection_); }
    int frames = 0;

private:
    QMetaObject::Connection connection_;
};

}  // namespace

void PanelsFixture::pass_for_real(int ms) {
    // Whole steps only: 100 ms gives 6 steps, or 96 ms.
    for (int step = 0; step < ms / 16; ++step) {
        clock_.advance_by(16);
        QTest::qWait(16);
    }
    settle();
}

int PanelsFixture::frames_for(const std::function<void()>& change) {
    pass_for_real(100);  // what was asked before the change is drawn first
    FrameCounter counter(qml_->window());
    change();
    (void)QTest::qWaitFor([&] { return counter.frames > 0; }, 5000);
    pass_for_real(300);
    // A change that draws nothing gives 0 once the 5 s wait runs out.
    return counter.frames;
}

int PanelsFixture::frames_during(int ms) {
    FrameCounter counter(qml_->window());
    pass_for_real(ms);
    return counter.frames;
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

void PanelsFixture::show(const QString& tab) {
    QQuickWindow* w = qml_->window();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    if (!tab.isEmpty()) {
        state_.set_active_tab(tab);
        settle(700);  // the slide in ends
    } else {
        settle(50);
    }
}

QPoint PanelsFixture::centre(const char* object_name) const {
    QQuickItem* i = item(object_name);
    EXPECT_NE(i, nullptr) << object_name;
    // A missing item is reported as a failure, yet a click on it still goes ahead, at (0, 0).
    return i ? centre_of(i) : QPoint();
}

void PanelsFixture::click_at(QPoint at, Qt::MouseButton button) {
    QTest::mouseClick(qml_->window(), button, {}, at);
    settle();
}

void PanelsFixture::click(const char* object_name, Qt::MouseButton button) { click_at(centre(object_name), button); }

QStringList PanelsFixture::warnings() const {
    QMutexLocker lock(&warnings_lock);
    return collected;
}

}  // namespace lumox::test
