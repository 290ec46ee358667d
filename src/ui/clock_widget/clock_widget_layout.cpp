#include "ui/clock_widget/clock_widget_layout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ui/widget_windows.h"

namespace lumox::ui {

namespace {

QRectF scaled_about(const QRectF& r, QPointF origin, double s) {
    return QRectF(origin + (r.topLeft() - origin) * s, r.size() * s);
}

// Takes the measures of `from` when it holds the same text in the same font.
bool take_measures(ClockWidgetText& t, const ClockWidgetText& from) {
    if (from.text != t.text || from.font != t.font) return false;
    t.ascent = from.ascent;
    t.box = QRectF(QPointF(0, 0), from.box.size());
    t.ink = from.ink;
    t.glyphs = from.glyphs;
    return true;
}

// The texts measured last by any widget: widgets of one size show the same
// time, which is so shaped once a second for all of them.
class RecentlyMeasured {
public:
    // The one kept for the application's life; emptied as the application
    // ends, while the fonts its glyphs refer to still can be let go.
    static RecentlyMeasured& kept() {
        static RecentlyMeasured* recent = [] {
            auto* made = new RecentlyMeasured;
            qAddPostRoutine([] { kept() = RecentlyMeasured(); });
            return made;
        }();
        return *recent;
    }
    bool lend(ClockWidgetText& t) const {
        return std::any_of(texts_.begin(), texts_.end(), [&t](const ClockWidgetText& m) { return take_measures(t, m); });
    }
    void keep(const ClockWidgetText& t) {
        texts_[next_] = t;
        next_ = (next_ + 1) % texts_.size();
    }

private:
    std::array<ClockWidgetText, 4> texts_;
    std::size_t next_ = 0;
};

// A text with its line box at (0, 0): the box is the advance width by the
// font's line height, as a one-line text item measures itself. Measured
// anew only when neither `previous` nor a text measured lately holds the
// same text in the same font.
ClockWidgetText text_at(const QString& text, const QFont& font, const QColor& color,
                        const ClockWidgetText* previous) {
    static RecentlyMeasured& recent = RecentlyMeasured::kept();
    ClockWidgetText t;
    t.text = text;
    t.font = font;
    t.color = color;
    if ((previous && take_measures(t, *previous)) || recent.lend(t)) return t;
    QTextLayout line_layout(text, font);
    line_layout.setCacheEnabled(true);
    line_layout.beginLayout();
    QTextLine line = line_layout.createLine();
    line_layout.endLayout();
    t.ascent = QFontMetricsF(font).ascent();
    t.box = QRectF(0, 0, text.isEmpty() || !line.isValid() ? 0 : line.naturalTextWidth(), QFontMetricsF(font).height());
    if (!text.isEmpty()) t.glyphs = line_layout.glyphRuns();
    for (const QGlyphRun& run : t.glyphs) t.ink |= run.boundingRect();
    recent.keep(t);
    return t;
}

QFont font_of(int pixel_size, int weight, double letter_spacing = 0) {
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixel_size);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letter_spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letter_spacing);
    return f;
}

// 255 × fraction × opacity, limited to 0..255 and truncated.
int stop_alpha(double fraction, double opacity) {
    return static_cast<int>(std::floor(std::clamp(255 * fraction * opacity, 0.0, 255.0)));
}

// Where, in window coordinates, the pixels of a text can first differ
// between two layouts that keep its place, font, colour and scale: the
// glyphs before the first one that differs are the same glyphs at the same
// places, so the area left of the ink of every later glyph (old and new)
// stays as it is. A second that ticks changes only the last digit or two.
// None when the whole text may differ.
std::optional<int> first_changed_column(const ClockWidgetText& a, const ClockWidgetText& b) {
    if (a.font != b.font || a.color != b.color || a.box.topLeft() != b.box.topLeft() || a.origin != b.origin ||
        a.scale != b.scale || a.glyphs.size() != 1 || b.glyphs.size() != 1)
        return std::nullopt;
    const QGlyphRun& run_a = a.glyphs.front();
    const QGlyphRun& run_b = b.glyphs.front();
    if (run_a.rawFont() != run_b.rawFont() || run_a.flags() != run_b.flags()) return std::nullopt;
    const QList<quint32> glyphs_a = run_a.glyphIndexes(), glyphs_b = run_b.glyphIndexes();
    const QList<QPointF> places_a = run_a.positions(), places_b = run_b.positions();
    qsizetype same = 0;
    while (same < glyphs_a.size() && same < glyphs_b.size() && glyphs_a[same] == glyphs_b[same] &&
           places_a[same] == places_b[same])
        ++same;
    if (same == 0) return std::nullopt;
    double left = std::numeric_limits<double>::infinity();
    auto take_ink_of_changed = [&left, same](const QGlyphRun& run, const QList<quint32>& glyphs,
                                             const QList<QPointF>& places) {
        for (qsizetype i = same; i < glyphs.size() && i < places.size(); ++i)
            left = std::min(left, places[i].x() + run.rawFont().boundingRect(glyphs[i]).left());
    };
    take_ink_of_changed(run_a, glyphs_a, places_a);
    take_ink_of_changed(run_b, glyphs_b, places_b);
    if (!std::isfinite(left)) return std::nullopt;
    const double drawn = a.origin.x() + (a.box.left() + left - a.origin.x()) * a.scale;
    // Antialiasing reaches one pixel past the ink, as for the reach.
    return static_cast<int>(std::floor(drawn)) - 2;
}

double widest_digit_of(const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

// The widest the time can be until its last two digits (the seconds, or the
// minutes) next change all at once: those two at the font's widest digit. The
// digits differ in width, and a row squeezed to the present seconds would
// change size every second at the card's edge, each size drawn anew.
double widest_through_its_last_digits(const ClockWidgetText& t) {
    const QString& s = t.text;
    const double now = t.box.width();
    if (s.size() < 2 || !s.back().isDigit() || !s[s.size() - 2].isDigit() || t.glyphs.size() != 1) return now;
    const QList<QPointF> places = t.glyphs.front().positions();
    if (places.size() != s.size()) return now;  // not one glyph per character
    return std::max(now, places[places.size() - 2].x() + 2 * t.widest_digit);
}

}  // namespace

const ClockWidgetMetrics& clock_widget_metrics(const QString& size_name) {
    static const ClockWidgetMetrics s{180, 104, 12, 28, 8, 7, 34, 18, 10};
    static const ClockWidgetMetrics m{240, 138, 16, 38, 11, 10, 46, 24, 13};
    static const ClockWidgetMetrics l{320, 184, 22, 50, 15, 13, 62, 32, 18};
    static const ClockWidgetMetrics xl{400, 230, 26, 60, 18, 16, 76, 40, 22};
    if (size_name == QLatin1String("S")) return s;
    if (size_name == QLatin1String("L")) return l;
    if (size_name == QLatin1String("XL")) return xl;
    return m;
}

QRectF ClockWidgetText::drawn_box() const { return scaled_about(box, origin, scale); }

QRect ClockWidgetText::reach() const {
    if (!shown()) return {};
    // Antialiasing reaches one pixel past the ink.
    return scaled_about(box.united(ink.translated(box.topLeft())), origin, scale).toAlignedRect().adjusted(-2, -2, 2, 2);
}

ClockWidgetLayout clock_widget_layout(const StatsWidgetWindow& state, const ClockWidgetLayout* previous) {
    const ClockWidgetMetrics& d = clock_widget_metrics(state.get_size_name());
    ClockWidgetLayout out;
    out.size = QSize(d.width, d.height);

    const double opacity = state.get_background_opacity();
    const double radius = state.get_corner_radius();
    out.background = {radius,
                      145,
                      QColor(0x16, 0x16, 0x1A, stop_alpha(0.82, opacity)),
                      0,
                      QColor(0x05, 0x05, 0x08, stop_alpha(0.88, opacity)),
                      1,
                      1,
                      QColor(0xFF, 0xFF, 0xFF, 0x21)};
    out.sheen = {radius, 135, QColor(0xFF, 0xFF, 0xFF, 0x28), 0, QColor(0xFF, 0xFF, 0xFF, 0), 0.35};

    const double P = d.padding;
    const double column_width = d.width - 2 * P;
    auto& label = out.texts[static_cast<std::size_t>(ClockText::label)];
    auto& badge = out.texts[static_cast<std::size_t>(ClockText::badge)];
    auto& time = out.texts[static_cast<std::size_t>(ClockText::time)];
    auto& ampm = out.texts[static_cast<std::size_t>(ClockText::ampm)];
    auto& date = out.texts[static_cast<std::size_t>(ClockText::date)];

    // Header: "CLOCK" at the left, the badge at the right, both centred in
    // the header's height.
    auto before = [previous](ClockText t) { return previous ? &previous->text(t) : nullptr; };
    label = text_at(QStringLiteral("CLOCK"), font_of(d.label, 950, 0.3), QColor(0xFF, 0xFF, 0xFF, 0xBC),
                    before(ClockText::label));
    label.box.moveTopLeft({P, (d.header - label.box.height()) / 2});
    badge = text_at(state.get_locked() ? QStringLiteral("LOCKED") : QStringLiteral("DRAG"), font_of(d.badge, 950),
                    QColor(0xFF, 0xFF, 0xFF, 0x47), before(ClockText::badge));
    badge.box.moveTopLeft({P + column_width - badge.box.width(), (d.header - badge.box.height()) / 2});

    // Time row, 2 px below the header: the time, and 4 px to its right the
    // am/pm suffix, bottom-aligned in the time's height and 3 px higher. A
    // row wider than the column shrinks as a whole about its top-left corner,
    // to one size through the minute.
    const QPointF row(P, d.header + 2);
    time = text_at(state.get_time_text(), font_of(d.time, 760), state.get_text_color(), before(ClockText::time));
    time.widest_digit = previous && previous->text(ClockText::time).font == time.font
                            ? previous->text(ClockText::time).widest_digit
                            : widest_digit_of(time.font);
    time.box.moveTopLeft(row);
    ampm = text_at(state.get_ampm_text(), font_of(d.ampm, 760), state.get_text_color(), before(ClockText::ampm));
    ampm.box.moveTopLeft({row.x() + time.box.width() + 4, row.y() - 3 + time.box.height() - ampm.box.height()});
    const double row_width = widest_through_its_last_digits(time) + (ampm.shown() ? 4 + ampm.box.width() : 0);
    const double scale = row_width > column_width ? column_width / row_width : 1;
    for (ClockWidgetText* t : {&time, &ampm}) {
        t->origin = row;
        t->scale = scale;
    }

    // The date 2 px below the (scaled) row.
    date = text_at(state.get_date_text(), font_of(d.date, 750), QColor(0xFF, 0xFF, 0xFF, 0x8C),
                   before(ClockText::date));
    date.box.moveTopLeft({P, row.y() + time.box.height() * scale + 2});
    return out;
}

QRegion clock_widget_damage(const ClockWidgetLayout& before, const ClockWidgetLayout& after) {
    if (before.size != after.size || before.background != after.background || before.sheen != after.sheen)
        return QRegion(QRect(QPoint(0, 0), after.size.expandedTo(before.size)));
    QRegion damage;
    for (std::size_t i = 0; i < kClockTextCount; ++i) {
        if (before.texts[i] == after.texts[i]) continue;
        QRegion text = QRegion(before.texts[i].reach()) + after.texts[i].reach();
        if (const std::optional<int> column = first_changed_column(before.texts[i], after.texts[i])) {
            const QRect bounds = text.boundingRect();
            text &= QRect(QPoint(*column, bounds.top()), bounds.bottomRight());
        }
        damage += text;
    }
    return damage;
}

void ClockWidgetPainter::paint(QPainter& painter, const ClockWidgetLayout& layout, const QRegion& area) {
    if (area.isEmpty()) return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (card_.isNull() || card_.devicePixelRatioF() != dpr || card_layout_.size != layout.size ||
        card_layout_.background != layout.background || card_layout_.sheen != layout.sheen) {
        card_ = QImage((QSizeF(layout.size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        card_.setDevicePixelRatio(dpr);
        card_.fill(Qt::transparent);
        QPainter card(&card_);
        paint_rounded_gradient(card, layout.size, layout.background);
        paint_rounded_gradient(card, layout.size, layout.sheen);
        card_layout_.size = layout.size;
        card_layout_.background = layout.background;
        card_layout_.sheen = layout.sheen;
    }

    painter.save();
    painter.setClipRegion(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : area) painter.drawImage(QRectF(r), card_, QRectF(QRectF(r).topLeft() * dpr, QSizeF(r.size()) * dpr));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ClockWidgetText& t : layout.texts) {
        if (!t.shown() || !area.intersects(t.reach())) continue;
        painter.save();
        painter.translate(t.origin);
        painter.scale(t.scale, t.scale);
        painter.translate(-t.origin);
        painter.setFont(t.font);
        painter.setPen(t.color);
        for (const QGlyphRun& run : t.glyphs) painter.drawGlyphRun(t.box.topLeft(), run);
        painter.restore();
    }
    painter.restore();
}

}  // namespace lumox::ui
