#pragma once
// Loads a QML component from the built-in resources with its state object
// and finds its elements by objectName.
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "support/animation_clock.h"

namespace lumox::test {

// The settings window's root component.
inline const QString kSettingsWindowUrl = QStringLiteral("qrc:/ui/settings/SettingsWindow.qml");

// Every visible item named `name` at or below `root` (none when root is
// null), in tree order: loaded pages and repeated rows are not QObject
// children of what holds them, so findChild misses them.
QList<QQuickItem*> visible_items_named(QQuickItem* root, const QString& name);

// An item's centre in its window's coordinates.
QPoint centre_of(const QQuickItem* item);

// A press and release of the button at the middle of the window.
void press_middle(QWindow* window, Qt::MouseButton button);

class QmlFixture {
public:
    // url such as "qrc:/ui/island/VedudoWindow.qml"; state bound to "state".
    QmlFixture(const QString& url, QObject* state);
    ~QmlFixture();

    QObject* root() const { return root_; }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(root_); }
    // The element with this objectName below the root (or its content item).
    QObject* find(const QString& object_name) const;
    QQuickItem* item(const QString& object_name) const { return qobject_cast<QQuickItem*>(find(object_name)); }
    // Every visible item named `name` in the window's item tree.
    QList<QQuickItem*> visible_named(const QString& name) const;
    // Lets bindings and events run and moves the animations on by ms on the
    // test clock (no real time passes: timers that wait for real time do not
    // fire); shown windows then polish, so positioners have placed their
    // children. Without a test clock, ms of real time pass.
    static void process(int ms = 0);
    // process() in frames, deleting what was let go of, until done() holds
    // or ms have passed on the clock; whether it holds.
    static bool process_until(const std::function<bool()>& done, int ms = 5000);

private:
    // The test clock, unless one lived already when the fixture was made.
    std::unique_ptr<AnimationClock> clock_;
    QQmlEngine engine_;
    QObject* root_ = nullptr;
};

}  // namespace lumox::test
