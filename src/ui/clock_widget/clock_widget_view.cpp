/*
 * Keeps a raster window showing the layout computed from the state object. A state signal that
 * affects the layout runs relayout(), which swaps in a new layout, paints the area that differs
 * from the old one and then notifies assistive tools. Expose and resize events repaint the whole
 * window through the same paint_now(). Mouse presses go the other way, as requests to the state.
 */
#include "ui/clock_widget/clock_widget_view.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QExposeEvent>
#include <QResizeEvent>
#include <QPainter>

#include "ui/clock_widget/clock_widget_accessible.h"
#include "ui/widget_windows.h"

namespace lumox::ui {

namespace {

// Indexed by ClockText, so the order must follow that enum.
const char* const kElementNames[kClockTextCount] = {"clock_widget_label", "clock_widget_badge", "clock_widget_time",
                                                    "clock_widget_ampm", "clock_widget_date"};

}  // namespace

ClockWidgetTextElement::ClockWidgetTextElement(ClockText part, QObject* parent) : QObject(parent), part_(part) {
    setObjectName(QString::fromLatin1(kElementNames[static_cast<std::size_t>(part)]));
}

QString ClockWidgetTextElement::text() const {
    const auto* view = static_cast<const ClockWidgetView*>(parent());
    return view->layout().text(part_).text;
}

ClockWidgetView::ClockWidgetView(StatsWidgetWindow& state) : state_(state) {
    install_clock_widget_accessibility();
    setObjectName(QStringLiteral("stats_widget_window"));
    setSurfaceType(QSurface::RasterSurface);
    // Not a tool window, which window managers stack with the program's
    // other windows (above the settings window) rather than below.
    setFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint);
    // A transparent window background: the card's rounded corners show the
    // desktop behind them.
    QSurfaceFormat f = format();
    f.setAlphaBufferSize(8);
    // The native window takes its format when it is created, so this must come before the window
    // is first shown.
    setFormat(f);
    for (std::size_t i = 0; i < kClockTextCount; ++i)
        elements_[i] = new ClockWidgetTextElement(static_cast<ClockText>(i), this);

    setTitle(state.get_window_title());
    connect(&state, &StatsWidgetWindow::window_title_changed, this, [this] {
        setTitle(state_.get_window_title());
        if (QAccessible::isActive()) {
            QAccessibleEvent e(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
    });
    // These signals cover every state value clock_widget_layout() reads; a new input without its
    // signal here would stay stale on screen until another one fires. Each signal lays out anew,
    // so a tick that changes time and date runs relayout() twice, the second pass painting only
    // what still differs.
    for (auto signal : {&StatsWidgetWindow::time_text_changed, &StatsWidgetWindow::ampm_text_changed,
                        &StatsWidgetWindow::date_text_changed, &StatsWidgetWindow::size_name_changed,
                        &StatsWidgetWindow::background_opacity_changed, &StatsWidgetWindow::corner_radius_changed,
                        &StatsWidgetWindow::text_color_changed, &StatsWidgetWindow::locked_changed})
        connect(&state, signal, this, &ClockWidgetView::relayout);

    layout_ = clock_widget_layout(state_);
    setMinimumSize(layout_.size);
    setMaximumSize(layout_.size);
    resize(layout_.size);
}

std::vector<ClockWidgetTextElement*> ClockWidgetView::shown_texts() const {
    std::vector<ClockWidgetTextElement*> out;
    for (ClockWidgetTextElement* e : elements_)
        if (layout_.text(e->part()).shown() || e->part() != ClockText::ampm) out.push_back(e);
    return out;
}

void ClockWidgetView::relayout() {
    // The new layout is computed before the exchange, so the pointer still leads to the old one,
    // whose measures unchanged texts reuse.
    ClockWidgetLayout before = std::exchange(layout_, clock_widget_layout(state_, &layout_));
    if (layout_.size != before.size) {
        // Fixed size: minimum = maximum = the size name's size.
        setMinimumSize(layout_.size);
        setMaximumSize(layout_.size);
        resize(layout_.size);
    }
    paint_now(clock_widget_damage(before, layout_));
    tell_assistive_tools(before);
}

void ClockWidgetView::tell_assistive_tools(const ClockWidgetLayout& before) {
    if (!QAccessible::isActive()) return;
    // Goes through elements_, not shown_texts(): a suffix that has just become empty is no longer
    // in that list, yet needs its hide event. "PM" to "" sends ObjectHide, "AM" to "PM" sends
    // NameChanged.
    for (ClockWidgetTextElement* e : elements_) {
        const ClockWidgetText& was = before.text(e->part());
        const ClockWidgetText& now = layout_.text(e->part());
        if (was.shown() != now.shown()) {
            QAccessibleEvent shown(e, now.shown() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&shown);
        } else if (was.text != now.text) {
            QAccessibleEvent renamed(e, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

QAccessibleInterface* ClockWidgetView::accessibleRoot() const {
    return QAccessible::queryAccessibleInterface(const_cast<ClockWidgetView*>(this));
}

void ClockWidgetView::paint_now(const QRegion& area) {
    if (area.isEmpty() || !isExposed()) return;
    // A size change arrives before its resize event: paint in the size the
    // layout asks for.
    if (backing_store_.size() != layout_.size) backing_store_.resize(layout_.size);
    // Damage can reach outside the window: going from XL to S it covers 400 by 230, of which 180
    // by 104 is kept. Pixels outside this area are not redrawn, so a partial paint relies on the
    // store still holding the last frame.
    const QRegion clipped = area & QRect(QPoint(0, 0), layout_.size);
    backing_store_.beginPaint(clipped);
    {
        // The inner block ends the painter before endPaint(), as the backing store requires; its
        // paint device is only valid after beginPaint().
        QPainter painter(backing_store_.paintDevice());
        painter_.paint(painter, layout_, clipped);
    }
    backing_store_.endPaint();
    backing_store_.flush(clipped);
}

void ClockWidgetView::exposeEvent(QExposeEvent*) { paint_now(QRect(QPoint(0, 0), layout_.size)); }

void ClockWidgetView::resizeEvent(QResizeEvent*) { paint_now(QRect(QPoint(0, 0), layout_.size)); }

void ClockWidgetView::mousePressEvent(QMouseEvent* event) {
    // A right press asks for the menu; a left press starts a drag unless
    // the widget is locked. Everything else is ignored.
    if (event->button() == Qt::RightButton)
        state_.invoke_menu_request();
    else if (event->button() == Qt::LeftButton && !state_.get_locked())
        state_.invoke_drag_start();
    // Presses that trigger nothing, such as a left press on a locked widget, are accepted as well.
    event->accept();
}

}  // namespace lumox::ui
