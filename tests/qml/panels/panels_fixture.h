#pragma once
// The island window with its state object, expanded and fully open, and the
// QML warnings it printed (a binding error shows up there first).
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

#include "support/qml_fixture.h"
#include "ui/vedudo_window.h"

class QQuickItem;

namespace lumox::test {

class PanelsFixture {
public:
    PanelsFixture();
    ~PanelsFixture();

    ui::VedudoWindow& state() { return state_; }
    QmlFixture& qml() { return *qml_; }
    QQuickItem* host() const;
    QQuickItem* item(const char* object_name) const;
    // Lets bindings and animations run.
    // Lets bindings and animations run, and removed children go.
    void settle(int ms = 0);
    QStringList warnings() const;

    // The window shown on screen (for pointer and key input), with the tab
    // `tab` active once its slide in has ended; empty: the start tab.
    void show(const QString& tab = {});
    // The frames the shown window draws for one change: makes it, waits for
    // the first frame, then lets a while pass for any frame that follows.
    int frames_for(const std::function<void()>& change);
    // An element's centre in window coordinates.
    QPoint centre(const char* object_name) const;
    // A click of the button on a point or an element's centre, then settle().
    void click_at(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(const char* object_name, Qt::MouseButton button = Qt::LeftButton);

private:
    ui::VedudoWindow state_;
    std::unique_ptr<QmlFixture> qml_;
};

}  // namespace lumox::test
