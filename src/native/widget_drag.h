#pragma once
// Moving a desktop widget with the pointer. The window system's own move
// needs a window manager (there is none under a bare X server), so the
// widget follows the pointer itself: from the left press that raised
// drag_start until the left button is released, the window keeps the
// offset it had to the pointer at the press. The end of the move is told,
// so that the new position can be saved once.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <functional>

class QWindow;

namespace lumox::native {

class WidgetDrag : public QObject {
public:
    // Watches the window's pointer events; lives as long as the window.
    WidgetDrag(QWindow* window, std::function<void()> on_end);

    // Starts the move from the left press being delivered now; does
    // nothing outside a left press.
    void begin();
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* window_;
    std::function<void()> on_end_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF press_pointer_;
    QPoint press_window_;
    void follow(const QPointF& pointer);
};

}  // namespace lumox::native
