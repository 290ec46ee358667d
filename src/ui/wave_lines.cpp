/*
 * Draws three lines from path text: paint_wave_lines maps each line's points to picture pixels,
 * gathers its strokes in a coverage mask and blends them in its colour before starting the next.
 * The texts in look_ come from the setters or, while following, from the source object through
 * paths_.
 */
#include "ui/wave_lines.h"

#include <QImage>
#include <QPainter>
#include <QRgba64>

#include "ui/coverage_mask.h"
#include "ui/layout/path_fit.h"

namespace lumox::ui {

WaveLines::WaveLines(QQuickItem* parent)
    : PaintedLook(parent), paths_([this](int i, const QString& path) { assign(look_[i].path, path); }) {}

// Defined here because the header only declares CoverageMask, and unique_ptr needs the complete
// type to delete it.
WaveLines::~WaveLines() = default;

void paint_wave_lines(QImage& picture, QSizeF size, const WaveLinesLook& look) {
    std::unique_ptr<CoverageMask> mask;
    paint_wave_lines(picture, size, look, mask);
}

void paint_wave_lines(QImage& picture, QSizeF size, const WaveLinesLook& look, std::unique_ptr<CoverageMask>& kept) {
    if (size.isEmpty() || picture.isNull()) return;
    // A 344 x 16 item at ratio 2 gives sx = 2 and sy = 1, while a pen of width 1 stays 2 pixels
    // wide in both directions.
    const qreal ratio = picture.devicePixelRatio();
    // The box is squeezed, not the pen: the points are mapped.
    const double sx = size.width() / kWaveBoxWidth * ratio, sy = size.height() / kWaveBoxHeight * ratio;
    if (!kept || kept->width() != picture.width() || kept->height() != picture.height())
        kept = std::make_unique<CoverageMask>(picture.width(), picture.height());
    CoverageMask& mask = *kept;
    for (const WaveLine& line : look) {
        if (line.stroke.alpha() == 0 || line.width <= 0) continue;
        const auto polylines = path_polylines(line.path);
        if (!polylines) continue;
        for (const PathPolyline& polyline : *polylines) {
            QPolygonF points = polyline.points;
            for (QPointF& p : points) p = QPointF(p.x() * sx, p.y() * sy);
            mask.add_stroke(points, polyline.closed, line.width * ratio);
        }
        mask.blend_into(picture, line.stroke.rgba64().premultiplied().toArgb32());
    }
}

void WaveLines::set_path_source(QObject* source) {
    if (source_ == source) return;
    source_ = source;
    follow();
    emit path_source_changed();
}

void WaveLines::set_following(bool following) {
    if (following_ == following) return;
    following_ = following;
    follow();
    emit following_changed();
}

void WaveLines::follow() {
    // The source is null when not following, and also once the source object has been destroyed,
    // since QPointer clears itself.
    paths_.follow(following_ ? source_.data() : nullptr,
                  {"waveform_path_1", "waveform_path_2", "waveform_path_3"});
}

void WaveLines::paint(QPainter* painter) {
    paint_picture(painter, [this](QImage& picture) { paint_wave_lines(picture, size(), look_, mask_); });
}

}  // namespace lumox::ui
