#pragma once
// The window of one clock desktop widget, drawn with QPainter from its
// state object (ui/widget_windows.h) instead of a Qt Quick scene: a desktop
// widget redraws every second, and a scene-graph frame of a whole window
// through the GPU path (Mesa's software GL where there is no GPU) costs
// several milliseconds, while repainting the few pixels of the time that
// changed costs a fraction of one. Only the changed area is painted and
// sent to the display, at once when the texts change: the window keeps its
// own backing store instead of asking for an update, which would wake the
// event loop a second time a few milliseconds after the tick. Its texts are
// exposed to assistive tools as text elements labelled with their text
// (clock_widget_accessible.h).
#include <QBackingStore>
#include <QWindow>
#include <array>

#include "ui/clock_widget/clock_widget_layout.h"

namespace lumox::ui {

class StatsWidgetWindow;

// One text of the widget as assistive tools see it: a child of the view
// named after the text's part ("clock_widget_time" ...).
class ClockWidgetTextElement : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    ClockWidgetTextElement(ClockText part, QObject* parent);
    ClockText part() const { return part_; }
    QString text() const;

private:
    ClockText part_;
};

class ClockWidgetView : public QWindow {
    Q_OBJECT

public:
    // Binds to the state for the view's whole life; the state outlives it.
    explicit ClockWidgetView(StatsWidgetWindow& state);

    const ClockWidgetLayout& layout() const { return layout_; }
    StatsWidgetWindow& state() const { return state_; }
    // The texts shown now, in reading order (no am/pm element while the
    // suffix is empty).
    std::vector<ClockWidgetTextElement*> shown_texts() const;

    QAccessibleInterface* accessibleRoot() const override;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    StatsWidgetWindow& state_;
    ClockWidgetLayout layout_;
    ClockWidgetPainter painter_;
    QBackingStore backing_store_{this};
    std::array<ClockWidgetTextElement*, kClockTextCount> elements_{};
    void relayout();
    // Paints an area and sends it to the display now; nothing while the
    // window is not exposed (its next expose paints all of it).
    void paint_now(const QRegion& area);
    void tell_assistive_tools(const ClockWidgetLayout& before);
};

}  // namespace lumox::ui
