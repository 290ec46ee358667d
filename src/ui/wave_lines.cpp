#include "ui/wave_lines.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>

#include "ui/layout/path_fit.h"

namespace lumox::ui {

WaveLines::WaveLines(QQuickItem* parent) : PaintedLook(parent) {}

void paint_wave_lines(QPainter& painter, QSizeF size, const WaveLinesLook& look) {
    if (size.isEmpty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is squeezed, not the pen: the points are mapped.
    const QTransform squeeze = QTransform::fromScale(size.width() / kWaveBoxWidth, size.height() / kWaveBoxHeight);
    for (const WaveLine& line : look) {
        if (line.stroke.alpha() == 0 || line.width <= 0) continue;
        if (const auto path = painter_path(line.path))
            painter.strokePath(squeeze.map(*path), QPen(line.stroke, line.width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
}

// Qt's raster painter hands the spans of a large antialiased fill to its
// thread pool and waits for them, unless it paints on a thread of that pool:
// each step's three strokes woke the pool's threads and this one some 80
// times. Painted on one pool thread instead, a step costs that thread's one
// wake-up, and the picture is then drawn as it is.
void WaveLines::paint(QPainter* painter) {
    const QSizeF logical = size();
    if (logical.isEmpty()) return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage picture((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const WaveLinesLook look = look_;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        QPainter on_pool(&picture);
        paint_wave_lines(on_pool, logical, look);
        on_pool.end();
        done.release();
    });
    done.acquire();
    painter->drawImage(QRectF(QPointF(0, 0), logical), picture);
}

}  // namespace lumox::ui
