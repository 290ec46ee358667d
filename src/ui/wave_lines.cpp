#include "ui/wave_lines.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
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

void WaveLines::paint(QPainter* painter) {
    paint_on_pool(painter, [this](QPainter& p) { paint_wave_lines(p, size(), look_); });
}

}  // namespace lumox::ui
