#pragma once
// The hands of an analog clock, the QML type "ClockHand" of the module
// "Lumox": hour, minute and second hand, each a straight stroke with round
// caps (path data "M x y L x y" from hand_path) painted antialiased by an
// item of its own. The dial under them stays still; only the hands' items are
// redrawn each second. A Shape would need a multisampled layer for its edges,
// and such a layer asks for a second frame after each change of what it
// holds.
#include <QColor>
#include <QRectF>
#include <QString>

#include "ui/painted_look.h"

class QImage;
class QPainter;

namespace lumox::ui {

struct ClockHand {
    QString path;
    qreal width = 1;
    QColor color;
    bool operator==(const ClockHand&) const = default;
};

// Paints the hands in the order given (the last on top) onto `picture`
// (Format_ARGB32_Premultiplied or Format_RGB32, at its pixel ratio), in the
// coordinates of their paths. Each stroke's outline is filled by a coverage
// mask (ui/coverage_mask.h), not by Qt's painter, which hands a fill of 96
// spans or more to its pool and waits for it; painted in bands of rows to
// stay under that, a hand cost seven passes of the rasterizer.
void paint_clock_hands(QImage& picture, const ClockHand* hands, int count);

// The box one hand's pixels lie in, in the coordinates of its path: the
// stroke's bounds grown by half the pen (the round caps) and a device pixel
// either side for the antialiased edge, its edges on whole logical and whole
// device pixels at `ratio`, so that the hand painted in the box lands on the
// very pixels it would cover painted over the whole dial. Empty for a hand
// not drawn.
QRectF clock_hand_box(const ClockHand& hand, qreal ratio);
// Paints the hand as paint_clock_hands does into a picture of its box (the
// picture's origin at the box's top left corner).
void paint_clock_hand_in_box(QImage& picture, const ClockHand& hand, const QRectF& box);

// One hand of an analog clock, the QML type "ClockHand": its path is in the
// coordinates of the item's parent (the dial), and the item places and sizes
// itself to the box of the hand's pixels. Each second only the boxes of the
// hands that moved are drawn again, with what lies under them, where one
// item over the whole dial had the dial's whole square drawn again.
class ClockHandItem : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE set_path NOTIFY changed)
    Q_PROPERTY(qreal pen_width READ pen_width WRITE set_pen_width NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY changed)

public:
    explicit ClockHandItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString path() const { return hand_.path; }
    qreal pen_width() const { return hand_.width; }
    QColor color() const { return hand_.color; }
    void set_path(const QString& v);
    void set_pen_width(qreal v);
    void set_color(const QColor& v) { assign(hand_.color, v); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void place();

    ClockHand hand_;
    QRectF box_;  // where the item stands, in its parent's coordinates
};

}  // namespace lumox::ui
