#pragma once
// The collapsed pill's twelve breathing bars, the QML type "PillWaveBars" of
// the module "Lumox". They are the only thing that moves for as long as media
// plays, often for hours: drawn by the scene graph they would redraw the
// whole island window at every step. They are drawn instead into a small
// native window of their own, laid over the item inside the island window,
// so that a step paints and sends a few hundred pixels and the island window
// stays as it is. Behind the bars that window paints the pill's fill, so that
// what shows is what the pill would show; it takes no input (clicks reach
// the pill below).
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <vector>

class QImage;

namespace lumox::ui {

// Bar i rests at its shortest (7.2) when t - phase is a whole number of
// periods and is at its tallest (18) half a period later; all in ms.
double wave_bar_height(double t_ms, double phase_ms, double period_ms);

// What one step shows: the bars' heights, left to right.
struct WaveBarsLook {
    QColor fill;
    std::vector<double> heights;
    double opacity = 1;
};
inline constexpr double kWaveBarWidth = 2;
inline constexpr double kWaveBarGap = 2;
inline constexpr double kWaveBarsHeight = 18;

// Fills `picture` (Format_ARGB32_Premultiplied, at its pixel ratio; 18
// logical pixels high) with the fill and lays the bars over it: 2 wide, 2
// apart, centred vertically, rounded by 1, white; both at the opacity.
// Written pixel by pixel: a painter made twenty times a second cost more
// than the few hundred pixels it drew.
void paint_wave_bars(QImage& picture, const WaveBarsLook& look);

class WaveBarsWindow;

class PillWaveBars : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QColor fill_color READ fill_color WRITE set_fill_color NOTIFY fill_color_changed)
    Q_PROPERTY(QVariantList bar_phases READ bar_phases WRITE set_bar_phases NOTIFY bars_changed)
    Q_PROPERTY(QVariantList bar_periods READ bar_periods WRITE set_bar_periods NOTIFY bars_changed)
    // The heights shown since the last step.
    Q_PROPERTY(QVariantList bar_heights READ bar_heights NOTIFY stepped)

public:
    // A step every 50 ms: the fastest bar (1 s period) moves each of its
    // edges at most 17 px a second, so no edge moves more than 0.85 px a
    // step and the antialiased edges glide as they would at 60 frames a
    // second, with a third of the frames.
    static constexpr int kStepMs = 50;

    explicit PillWaveBars(QQuickItem* parent = nullptr);
    ~PillWaveBars() override;

    QColor fill_color() const { return fill_; }
    void set_fill_color(const QColor& color);
    QVariantList bar_phases() const { return phases_; }
    void set_bar_phases(const QVariantList& phases);
    QVariantList bar_periods() const { return periods_; }
    void set_bar_periods(const QVariantList& periods);
    QVariantList bar_heights() const;

    // The animation clock, monotonic milliseconds; tests set their own.
    void set_clock(std::function<double()> clock);
    // Whether the bars step (only while they can be seen).
    bool stepping() const { return timer_.isActive(); }
    // The window the bars are drawn in; none while the item is in no window.
    QWindow* bars_window() const;
    // What the bars window shows now.
    WaveBarsLook look() const;

signals:
    void fill_color_changed();
    void bars_changed();
    void stepped();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void componentComplete() override;

private:
    void step();
    // Places the bars window over the item and shows it while the item can
    // be seen; starts or stops the steps with it.
    void follow();
    void attach(QQuickWindow* window);
    void watch_ancestors();
    double shown_opacity() const;

    QColor fill_{Qt::transparent};
    QVariantList phases_;
    QVariantList periods_;
    std::vector<double> phase_ms_, period_ms_;  // the two lists read once, for every step
    std::vector<double> heights_;
    std::function<double()> clock_;
    double painted_opacity_ = 1;
    QTimer timer_;
    QPointer<WaveBarsWindow> window_;
    std::vector<QMetaObject::Connection> ancestor_connections_;
};

}  // namespace lumox::ui
