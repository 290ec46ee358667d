#include "ui/history_graph.h"

#include <QLinearGradient>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "ui/layout/path_fit.h"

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

void paint_history_graph(QPainter& painter, QSizeF size, const HistoryGraphLook& look) {
    if (size.isEmpty()) return;
    // Laid as the card and the pill beneath are drawn, so that the pixels
    // are theirs; past the size's fraction too, up to the picture's last
    // whole pixel.
    for (const QColor& under : look.backdrop)
        painter.fillRect(QRectF(0, 0, std::ceil(size.width()) + 1, std::ceil(size.height()) + 1), under);
    const auto [area, line] = fit_history_graph(size, look);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = look.tint;
    if (area) {
        QLinearGradient fade(0, 0, 0, size.height());
        QColor top = tint, bottom = tint;
        top.setAlpha(56);
        bottom.setAlpha(0);
        fade.setColorAt(0, top);
        fade.setColorAt(1, bottom);
        painter.fillPath(*area, fade);
    }
    if (line) {
        QPen pen(tint, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(4);
        painter.strokePath(*line, pen);
    }
}

void HistoryGraph::paint(QPainter* painter) {
    paint_on_pool(painter, [this](QPainter& p) { paint_history_graph(p, size(), look_); });
}

}  // namespace lumox::ui
