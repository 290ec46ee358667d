#pragma once
// The hands of an analog clock, the QML type "ClockHands" of the module
// "Lumox": hour, minute and second hand as straight strokes with round caps
// (path data "M x y L x y" from hand_path), painted antialiased by this item.
// The dial under them stays still; only this item is redrawn each second. A
// Shape would need a multisampled layer for its edges, and such a layer asks
// for a second frame after each change of what it holds.
#include <QColor>
#include <QString>

#include "ui/painted_look.h"

class QPainter;

namespace lumox::ui {

struct ClockHand {
    QString path;
    qreal width = 1;
    QColor color;
    bool operator==(const ClockHand&) const = default;
};

// Paints the hands in the order given (the last on top).
void paint_clock_hands(QPainter& painter, const ClockHand* hands, int count);

class ClockHandsItem : public PaintedLook {
    Q_OBJECT
    Q_PROPERTY(QString hour_path READ hour_path WRITE set_hour_path NOTIFY changed)
    Q_PROPERTY(QString minute_path READ minute_path WRITE set_minute_path NOTIFY changed)
    Q_PROPERTY(QString second_path READ second_path WRITE set_second_path NOTIFY changed)
    Q_PROPERTY(qreal hour_width READ hour_width WRITE set_hour_width NOTIFY changed)
    Q_PROPERTY(qreal minute_width READ minute_width WRITE set_minute_width NOTIFY changed)
    Q_PROPERTY(qreal second_width READ second_width WRITE set_second_width NOTIFY changed)
    Q_PROPERTY(QColor hand_color READ hand_color WRITE set_hand_color NOTIFY changed)
    Q_PROPERTY(QColor second_color READ second_color WRITE set_second_color NOTIFY changed)

public:
    explicit ClockHandsItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString hour_path() const { return hands_[0].path; }
    QString minute_path() const { return hands_[1].path; }
    QString second_path() const { return hands_[2].path; }
    qreal hour_width() const { return hands_[0].width; }
    qreal minute_width() const { return hands_[1].width; }
    qreal second_width() const { return hands_[2].width; }
    QColor hand_color() const { return hands_[0].color; }
    QColor second_color() const { return hands_[2].color; }

    void set_hour_path(const QString& v) { assign(hands_[0].path, v); }
    void set_minute_path(const QString& v) { assign(hands_[1].path, v); }
    void set_second_path(const QString& v) { assign(hands_[2].path, v); }
    void set_hour_width(qreal v) { assign(hands_[0].width, v); }
    void set_minute_width(qreal v) { assign(hands_[1].width, v); }
    void set_second_width(qreal v) { assign(hands_[2].width, v); }
    void set_hand_color(const QColor& v) {
        hands_[1].color = v;
        assign(hands_[0].color, v);
    }
    void set_second_color(const QColor& v) { assign(hands_[2].color, v); }

private:
    ClockHand hands_[3];

};

}  // namespace lumox::ui
