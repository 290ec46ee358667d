#include "ui/history_graph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "ui/layout/path_fit.h"

namespace lumox::ui {

HistoryGraph::HistoryGraph(QQuickItem* parent) : PaintedLook(parent) {}

void paint_history_graph(QPainter& painter, QSizeF size, const HistoryGraphLook& look) {
    if (size.isEmpty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = look.tint;
    if (const auto area = painter_path(look.area)) {
        QLinearGradient fade(0, 0, 0, size.height());
        QColor top = tint, bottom = tint;
        top.setAlpha(56);
        bottom.setAlpha(0);
        fade.setColorAt(0, top);
        fade.setColorAt(1, bottom);
        painter.fillPath(*area, fade);
    }
    if (const auto line = painter_path(look.line)) {
        QPen pen(tint, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(4);
        painter.strokePath(*line, pen);
    }
}

void HistoryGraph::paint(QPainter* painter) {
    paint_on_pool(painter, [this](QPainter& p) { paint_history_graph(p, size(), look_); });
}

}  // namespace lumox::ui
