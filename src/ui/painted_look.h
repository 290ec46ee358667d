#pragma once
// An item painted from a few properties (its look): a change of any of them,
// or of its size, repaints it, once in the next frame however many change.
#include <QQuickPaintedItem>
#include <functional>

class QImage;

namespace lumox::ui {

class PaintedLook : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit PaintedLook(QQuickItem* parent = nullptr);

signals:
    // Any property of the look changed.
    void changed();

protected:
    // Has `render` fill a transparent picture of the item (in device pixels,
    // at the painter's pixel ratio, in the format of what it is copied onto)
    // on this thread, then copies the picture with `painter`.
    void paint_picture(QPainter* painter, const std::function<void(QImage&)>& render);

    template <class T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        emit changed();
        update();
    }
};

}  // namespace lumox::ui
