#pragma once
// The island window with its state object, expanded and fully open, and the
// QML warnings it printed (a binding error shows up there first).
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

#include "support/animation_clock.h"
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
    // Moves the animations on by ms on the test clock (no real time passes),
    // letting bindings and events run, and removed children go.
    void settle(int ms = 0);
    // The clock every animation of the island reads while the fixture lives.
    AnimationClock& clock() { return clock_; }
    QStringList warnings() const;

    // The window shown on screen (for pointer and key input), with the tab
    // `tab` active once its slide in has ended; empty: the start tab.
    void show(const QString& tab = {});
    // The frames the shown window draws for one change: makes it, waits for
    // the first frame, then lets 300 ms pass (on the test clock and for real,
    // as frames come from the window's update requests) for any that follows.
    int frames_for(const std::function<void()>& change);
    // The frames drawn while ms pass, on the test clock and for real.
    int frames_during(int ms);
    // An element's centre in window coordinates.
    QPoint centre(const char* object_name) const;
    // A click of the button on a point or an element's centre, then settle().
    void click_at(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(const char* object_name, Qt::MouseButton button = Qt::LeftButton);

private:
    // Frames come from the window's update requests, which real time moves.
    void pass_for_real(int ms);

    AnimationClock clock_;
    ui::VedudoWindow state_;
    std::unique_ptr<QmlFixture> qml_;
};

}  // namespace lumox::test
