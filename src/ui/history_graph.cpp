#include "ui/history_graph.h"

#include <QImage>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <algorithm>
#include <vector>

#include "ui/coverage_mask.h"
#include "ui/layout/path_fit.h"
#include "ui/pixel_blend.h"

namespace lumox::ui {

HistoryGraph::HistoryGraph(QQuickItem* parent)
    : PaintedLook(parent), paths_([this](int i, const QString& path) { assign(i == 0 ? look_.area : look_.line, path); }) {
    // Drawn where it lands, not resampled at a fraction of a pixel: an
    // opaque box resampled would blur its edges into what lies beside it.
    setSmooth(false);
}

void HistoryGraph::set_backdrop(const QList<QColor>& v) {
    setOpaquePainting(!v.isEmpty() && v.first().alpha() == 255);
    assign(look_.backdrop, v);
}

void HistoryGraph::set_history_source(QObject* source) {
    if (source_ == source) return;
    source_ = source;
    follow();
    emit history_source_changed();
}

void HistoryGraph::set_meter(const QString& meter) {
    if (meter_ == meter) return;
    meter_ = meter;
    follow();
    emit meter_changed();
}

void HistoryGraph::follow() {
    if (source_ && meter_.isEmpty()) {
        assign(look_.area, QString());
        assign(look_.line, QString());
    }
    paths_.follow(meter_.isEmpty() ? nullptr : source_.data(),
                  {meter_ + "_history_fill_path", meter_ + "_history_line_path"});
}

HistoryGraphPaths fit_history_graph(QSizeF size, const HistoryGraphLook& look) {
    // The area fills the box by its own bounds; the line is fitted by the
    // same bounds so that it lies on the area's top edge.
    const auto bounds = path_bounds(look.area);
    if (!bounds) return {};
    return {fitted_painter_path(look.area, *bounds, size.width(), size.height()),
            fitted_painter_path(look.line, *bounds, size.width(), size.height())};
}

void paint_history_graph(QImage& picture, QSizeF size, const HistoryGraphLook& look) {
    if (size.isEmpty() || picture.isNull()) return;
    // Laid as the card and the pill beneath are drawn, so that the pixels
    // are theirs, over the whole picture.
    QRgb under = 0;
    for (const QColor& colour : look.backdrop) under = source_over(colour.rgba64().premultiplied().toArgb32(), under);
    picture.fill(under);
    const auto [area, line] = fit_history_graph(size, look);
    const qreal ratio = picture.devicePixelRatio();
    const QTransform to_device = QTransform::fromScale(ratio, ratio);
    CoverageMask mask(picture.width(), picture.height());
    if (area) {
        for (const QPolygonF& polygon : area->toSubpathPolygons(to_device)) mask.add(polygon);
        // The fade from the top of the box to its foot, at each row's centre.
        std::vector<QRgb> fade(static_cast<std::size_t>(picture.height()));
        for (std::size_t y = 0; y < fade.size(); ++y) {
            const qreal t = std::clamp((static_cast<qreal>(y) + 0.5) / (size.height() * ratio), 0.0, 1.0);
            QColor colour = look.tint;
            colour.setAlphaF(static_cast<float>(56.0 / 255.0 * (1 - t)));
            fade[y] = colour.rgba64().premultiplied().toArgb32();
        }
        mask.blend_into(picture, fade);
    }
    if (line) {
        QPainterPathStroker stroker(QPen(look.tint, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        stroker.setMiterLimit(4);
        for (const QPolygonF& polygon : stroker.createStroke(*line).toSubpathPolygons(to_device)) mask.add(polygon);
        mask.blend_into(picture, look.tint.rgba64().premultiplied().toArgb32());
    }
}

void HistoryGraph::paint(QPainter* painter) {
    paint_picture(painter, [this](QImage& picture) { paint_history_graph(picture, size(), look_); });
}

}  // namespace lumox::ui
