#pragma once
// Where everything of a clock desktop widget goes, from its state alone:
// the window size of its size name, the card's two gradient boxes and the
// five texts ("CLOCK", the badge, the time, the am/pm suffix, the date)
// with their fonts, colours and boxes. The widget window draws from it and
// redraws only what differs between two layouts, so that the time ticking
// on its own repaints the time and nothing else.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>

#include "ui/rounded_gradient.h"

namespace lumox::ui {

class StatsWidgetWindow;

// The dimensions one size name gives; "S", "M", "L" and "XL", any other
// name is "M" (the size the native window gets as well).
struct ClockWidgetMetrics {
    int width, height, padding, header, label, badge, time, ampm, date;
};
const ClockWidgetMetrics& clock_widget_metrics(const QString& size_name);

struct ClockWidgetText {
    QString text;  // empty: not shown (only the am/pm suffix can be)
    QFont font;
    QColor color;
    // The text's line box in window coordinates before `scale`, and the
    // point it is scaled about (the time row's top-left corner; the
    // window's origin for texts that are not scaled).
    QRectF box;
    QPointF origin;
    double scale = 1;
    double ascent = 0;
    // Where the glyphs' ink lies beside the box's top-left corner, before
    // `scale`; glyphs may reach past their advance.
    QRectF ink;
    // The shaped glyphs, placed from the box's top-left corner: shaped once
    // for measuring and drawing alike.
    QList<QGlyphRun> glyphs;
    // The time only: the advance of the font's widest digit, which the row
    // is squeezed against (measured once per font).
    double widest_digit = 0;

    // The line box as drawn, in window coordinates.
    QRectF drawn_box() const;
    // What drawing the text can touch, glyph overhangs included.
    QRect reach() const;
    bool shown() const { return !text.isEmpty(); }
    bool operator==(const ClockWidgetText&) const = default;
};

enum class ClockText { label, badge, time, ampm, date };
constexpr std::size_t kClockTextCount = 5;

struct ClockWidgetLayout {
    QSize size;
    GradientFill background;
    GradientFill sheen;
    std::array<ClockWidgetText, kClockTextCount> texts;

    const ClockWidgetText& text(ClockText t) const { return texts[static_cast<std::size_t>(t)]; }
    bool operator==(const ClockWidgetLayout&) const = default;
};

// Text measuring (shaping) is most of a layout's cost: texts that equal
// one of `previous` in text and font take its measures.
ClockWidgetLayout clock_widget_layout(const StatsWidgetWindow& state, const ClockWidgetLayout* previous = nullptr);

// The window area whose pixels differ between two layouts: the whole window
// when the card changes, else the old and new reach of each changed text,
// from the first glyph that differs on when a text keeps its place and font.
QRegion clock_widget_damage(const ClockWidgetLayout& before, const ClockWidgetLayout& after);

// Draws a layout's pixels inside an area (window coordinates), replacing
// what the target held there. The card is drawn once into an image and only
// copied afterwards, so a second's repaint costs the few pixels of its text.
class ClockWidgetPainter {
public:
    void paint(QPainter& painter, const ClockWidgetLayout& layout, const QRegion& area);

private:
    QImage card_;
    ClockWidgetLayout card_layout_;  // the card part of the layout card_ shows
};

}  // namespace lumox::ui
