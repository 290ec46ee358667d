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
    // Paints `draw` (in the item's logical size) into a picture on a thread
    // of Qt's pool, then draws that picture with `painter`. Qt's raster
    // painter hands the spans of a large antialiased fill to that pool and
    // waits for them, unless it already paints on one of its threads: an
    // item's few strokes woke the pool's threads and the UI thread dozens
    // of times a frame; painted on one pool thread, a frame costs that
    // thread's one wake-up. The pixels are the same.
    void paint_on_pool(QPainter* painter, const std::function<void(QPainter&)>& draw);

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
