#pragma once
// A stats card's history graph, the QML type "HistoryGraph" of the module
// "Lumox": the area under the history filled with the tint fading to
// nothing at the bottom, and the history line over it, both antialiased.
// Painted once per change. A Shape would need a multisampled layer for its
// edges, and such a layer asks for a second frame after each change of what
// it holds: the whole island was drawn twice at every stats update.
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <optional>

#include "ui/followed_texts.h"
#include "ui/painted_look.h"

class QImage;
class QPainter;

namespace lumox::ui {

// What a history graph is drawn from: the area's and the line's path data
// (M/L/Z) in any box; the graph fits them to its own size as it paints, so
// that no fitted text is made for a size that changes nothing.
struct HistoryGraphLook {
    QString area;
    QString line;
    QColor tint;
    // Colours laid over each other under the graph, bottom first: what the
    // graph stands on, where that is known. Empty: nothing under the graph.
    QList<QColor> backdrop;
    bool operator==(const HistoryGraphLook&) const = default;
};

// The area and the line as drawn in a box of `size` (each empty where its
// data has no points, both where the area has none).
struct HistoryGraphPaths {
    std::optional<QPainterPath> area, line;
};
HistoryGraphPaths fit_history_graph(QSizeF size, const HistoryGraphLook& look);

// Paints the graph onto `picture` (Format_ARGB32_Premultiplied or
// Format_RGB32, at its pixel ratio) in a box of the logical `size`: the
// backdrop's colours, the area in the tint fading from 56/255 at the top of
// the box to nothing at its foot, and the line 2.2 wide over it (flat caps,
// mitred joins up to 4 widths), antialiased. The outlines are filled by a
// coverage mask (ui/coverage_mask.h) on the calling thread: Qt's painter
// handed the fills of a graph's height to its pool, and the graph, painted
// on a pool thread of its own to spare that, woke the UI thread each time.
void paint_history_graph(QImage& picture, QSizeF size, const HistoryGraphLook& look);

class HistoryGraph : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(QString area READ area WRITE set_area NOTIFY changed)
    Q_PROPERTY(QString line READ line WRITE set_line NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint WRITE set_tint NOTIFY changed)
    // With an opaque first colour the graph paints its whole box opaque:
    // what lies beneath is then not drawn again each time the graph changes
    // (on the software painter that is most of a stats update's cost).
    Q_PROPERTY(QList<QColor> backdrop READ backdrop WRITE set_backdrop NOTIFY changed)
    // With a source, the area and the line are those of the source's
    // properties <meter>_history_fill_path and <meter>_history_line_path
    // (the island's), read here as they change; with no meter, none.
    Q_PROPERTY(QObject* history_source READ history_source WRITE set_history_source NOTIFY history_source_changed)
    Q_PROPERTY(QString meter READ meter WRITE set_meter NOTIFY meter_changed)

public:
    explicit HistoryGraph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString area() const { return look_.area; }
    QString line() const { return look_.line; }
    QColor tint() const { return look_.tint; }
    void set_area(const QString& v) { assign(look_.area, v); }
    void set_line(const QString& v) { assign(look_.line, v); }
    void set_tint(const QColor& v) { assign(look_.tint, v); }
    QList<QColor> backdrop() const { return look_.backdrop; }
    void set_backdrop(const QList<QColor>& v);
    QObject* history_source() const { return source_; }
    void set_history_source(QObject* source);
    QString meter() const { return meter_; }
    void set_meter(const QString& meter);

signals:
    void history_source_changed();
    void meter_changed();

private:
    void follow();

    HistoryGraphLook look_;
    QPointer<QObject> source_;
    QString meter_;
    FollowedTexts paths_;
};

}  // namespace lumox::ui
