/*
 * Moves a window through an event filter: a left press records where pointer and window stand,
 * begin arms the move, and later pointer events reposition the window until the release, which
 * calls on_end. The filter returns false throughout, so the window's content still receives its
 * events.
 */
#include "native/widget_drag.h"

#include <QMouseEvent>
#include <QWindow>

namespace lumox::native {

WidgetDrag::WidgetDrag(QWindow* window, std::function<void()> on_end)
    : QObject(window), window_(window), on_end_(std::move(on_end)) {
    window->installEventFilter(this);
}

void WidgetDrag::begin() {
    if (pressed_) dragging_ = true;
}

void WidgetDrag::follow(const QPointF& pointer) {
    // Measured from the press, so rounding never adds up: window at (400, 300), pointer from (100,
    // 50) to (130, 45), gives (430, 295).
    const QPointF delta = pointer - press_pointer_;
    window_->setPosition(press_window_ + delta.toPoint());
}

bool WidgetDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // Seen before the root's touch area raises drag_start.
            pressed_ = true;
            dragging_ = false;
            press_pointer_ = e->globalPosition();
            press_window_ = window_->position();
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging_) follow(static_cast<QMouseEvent*>(event)->globalPosition());
        break;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        pressed_ = false;
        if (!dragging_) break;
        follow(e->globalPosition());
        dragging_ = false;
        if (on_end_) on_end_();
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace lumox::native
