/*
 * Animates a group of bars in a small native window of its own, laid over the item's place in the
 * scene. A timer drives step, which computes the heights from the clock and has the window paint
 * them; the window reads colour, heights and opacity back through look. Because the scene does not
 * move or fade that window, follow copies position, visibility and the opacity of the item and its
 * ancestors to it. The window exists only while the item is in a scene, and the timer runs only
 * while the bars show.
 */
#include "ui/pill_wave_bars.h"

#include <QBackingStore>
#include <QHash>
#include <QExposeEvent>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "platform/window_pixels.h"
#include "ui/pixel_blend.h"

namespace lumox::ui {

// The height swings between 7.2 and 18. With phase 0 and period 800 it is 7.2 at 0 ms, 12.6 at 200
// and 18 at 400. A period of zero or less leaves the bar at its lowest instead of dividing by it.
double wave_bar_height(double t_ms, double phase_ms, double period_ms) {
    if (period_ms <= 0) return 7.2;
    return 7.2 + 10.8 * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * (t_ms - phase_ms) / period_ms));
}

namespace {

// A bar of height h: white, rounded by 1, centred in a 2 x 18 image at the
// painter's pixel ratio, antialiased. Heights are kept to a 64th of a pixel,
// which moves an edge pixel's coverage by less than 4/255; the few hundred
// heights there are are made once each, so that a step draws images instead
// of flattening twelve rounded outlines.
const QImage& bar_sprite(double h, qreal ratio) {
    // The returned reference points into this hash, and a later insert may move the entries, so
    // use it before asking for the next sprite.
    static QHash<quint64, QImage> sprites;  // painted on the UI thread only
    // A height of 12.6 becomes step 806, drawn as 12.59375. The clamp keeps the step from going
    // negative, which would spill into the ratio's half of the key.
    const auto steps = static_cast<quint32>(std::lround(std::clamp(h, 0.0, kWaveBarsHeight) * 64));
    const quint64 key = (static_cast<quint64>(std::lround(ratio * 100)) << 32) | steps;
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        const double height = steps / 64.0;
        QImage sprite(QSize(qCeil(kWaveBarWidth * ratio), qCeil(kWaveBarsHeight * ratio)),
                      QImage::Format_ARGB32_Premultiplied);
        sprite.setDevicePixelRatio(ratio);
        sprite.fill(Qt::transparent);
        QPainter p(&sprite);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0, (kWaveBarsHeight - height) / 2, kWaveBarWidth, height), 1, 1);
        p.end();
        it = sprites.insert(key, sprite);
    }
    return *it;
}

}  // namespace

// The pixels are handled as premultiplied 32-bit values, so the picture has to be in that format,
// with its pixel ratio set before the call.
void paint_wave_bars(QImage& picture, const WaveBarsLook& look) {
    QColor fill = look.fill;
    fill.setAlphaF(static_cast<float>(fill.alphaF() * look.opacity));
    // Overwrites the whole picture, so nothing of the previous step's bars remains.
    picture.fill(fill.rgba64().premultiplied().toArgb32());
    const qreal ratio = picture.devicePixelRatio();
    const auto opacity = static_cast<std::uint32_t>(std::lround(std::clamp(look.opacity, 0.0, 1.0) * 255));
    for (std::size_t i = 0; i < look.heights.size(); ++i) {
        const QImage& sprite = bar_sprite(look.heights[i], ratio);
        // Rounded to a whole device pixel, so that a sprite is copied pixel for pixel and its
        // edges stay as they were painted.
        const int left = static_cast<int>(std::lround(static_cast<double>(i) * (kWaveBarWidth + kWaveBarGap) * ratio));
        // Clips at the right edge; for a bar wholly beyond it the count is zero or less and the
        // loop draws nothing.
        const int columns = std::min(sprite.width(), picture.width() - left);
        const int rows = std::min(sprite.height(), picture.height());
        for (int y = 0; y < rows; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y)) + left;
            for (int x = 0; x < columns; ++x) {
                if (!from[x]) continue;
                to[x] = source_over(opacity == 255 ? from[x] : byte_mul(from[x], opacity), to[x]);
            }
        }
    }
}

// A child window of the island window that paints what its item shows. A
// step paints and sends at once, from the step's own timer event: through
// update() each step would wait for a posted update request, a second wake-up
// of the program twenty times a second. Where the platform can put pixels
// straight into the window (X11) they go that way; elsewhere through a
// backing store.
class WaveBarsWindow : public QWindow {
public:
    // Keeps a reference to the item, which therefore has to outlive the window. The format with
    // alpha is set before the native window is made, as a later change has no effect on it.
    explicit WaveBarsWindow(const PillWaveBars& bars) : bars_(bars) {
        QSurfaceFormat format;
        format.setAlphaBufferSize(8);
        setFormat(format);
        setSurfaceType(QSurface::RasterSurface);
        setFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    }

    void paint_now() {
        // Nothing is lost by returning here: the expose event paints the current look once the
        // window can be seen.
        if (!isExposed()) return;
        // Device pixels: a window of 30 x 18 at a ratio of 1.5 needs a picture of 45 x 27.
        const QSize pixels = (QSizeF(size()) * devicePixelRatio()).toSize();
        if (picture_.size() != pixels) {
            picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            picture_.setDevicePixelRatio(devicePixelRatio());
        }
        paint_wave_bars(picture_, bars_.look());
        // Asked once per native window (made again, it has another id).
        if (direct_for_ != winId()) {
            direct_for_ = winId();
            direct_ = platform::direct_window_pixels(*this);
        }
        // If the direct way is missing or put reports failure, the same picture goes through the
        // backing store, which is made only when first needed.
        if (direct_ && direct_->put(picture_)) return;
        if (!store_) store_ = std::make_unique<QBackingStore>(this);
        if (store_->size() != size()) store_->resize(size());
        const QRect all(QPoint(0, 0), size());
        store_->beginPaint(all);
        {
            // The block ends the painter before endPaint. Source mode replaces the old pixels
            // together with their alpha; blending would let the previous step show through.
            QPainter painter(store_->paintDevice());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(0, 0), picture_);
        }
        store_->endPaint();
        store_->flush(all);
    }

protected:
    void exposeEvent(QExposeEvent*) override { paint_now(); }

private:
    const PillWaveBars& bars_;
    QImage picture_;
    WId direct_for_ = 0;
    std::unique_ptr<platform::WindowPixels> direct_;
    std::unique_ptr<QBackingStore> store_;
};

namespace {

// An entry that is no number becomes 0; as a period, that leaves its bar at the lowest height.
std::vector<double> as_doubles(const QVariantList& list) {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QVariant& v : list) out.push_back(v.toDouble());
    return out;
}

}  // namespace

PillWaveBars::PillWaveBars(QQuickItem* parent) : QQuickItem(parent) {
    // A steady clock does not jump when the system time is set. Its arbitrary start is harmless,
    // as it shifts the bars' waves without changing their speed.
    clock_ = [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    timer_.setInterval(kStepMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PillWaveBars::step);
}

// The window reads from this item, so it goes first; deleting null does nothing.
PillWaveBars::~PillWaveBars() { delete window_.data(); }

void PillWaveBars::set_fill_color(const QColor& color) {
    if (fill_ == color) return;
    fill_ = color;
    emit fill_color_changed();
    if (window_) window_->paint_now();
}

// The list is kept as given for comparing and reading back, and as doubles for the steps. Stepping
// at once keeps the heights current even while the timer is stopped.
void PillWaveBars::set_bar_phases(const QVariantList& phases) {
    if (phases_ == phases) return;
    phases_ = phases;
    phase_ms_ = as_doubles(phases);
    emit bars_changed();
    step();
}

void PillWaveBars::set_bar_periods(const QVariantList& periods) {
    if (periods_ == periods) return;
    periods_ = periods;
    period_ms_ = as_doubles(periods);
    emit bars_changed();
    step();
}

QVariantList PillWaveBars::bar_heights() const {
    QVariantList out;
    for (double h : heights_) out << h;
    return out;
}

// The clock must be callable, since step calls it right away; its time is in milliseconds.
void PillWaveBars::set_clock(std::function<double()> clock) {
    clock_ = std::move(clock);
    step();
}

QWindow* PillWaveBars::bars_window() const { return window_.data(); }

WaveBarsLook PillWaveBars::look() const { return {fill_, heights_, shown_opacity()}; }

// Heights come from the time itself, not from the previous heights, so a late or skipped tick does
// not slow the wave. While one list is shorter than the other, such as between setting phases and
// periods, only the complete pairs become bars.
void PillWaveBars::step() {
    const double t = clock_();
    const std::size_t n = std::min(phase_ms_.size(), period_ms_.size());
    heights_.resize(n);
    for (std::size_t i = 0; i < n; ++i) heights_[i] = wave_bar_height(t, phase_ms_[i], period_ms_[i]);
    emit stepped();
    if (window_ && window_->isVisible()) window_->paint_now();
}

// Opacities multiply up the tree: 0.5 inside a parent at 0.8 shows at 0.4.
double PillWaveBars::shown_opacity() const {
    double opacity = 1;
    for (const QQuickItem* item = this; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

// The old bar window belongs to the scene window being left, so it is replaced rather than moved.
void PillWaveBars::attach(QQuickWindow* window) {
    delete window_.data();
    if (!window) {
        timer_.stop();
        return;
    }
    window_ = new WaveBarsWindow(*this);
    window_->setParent(window);
    watch_ancestors();
    follow();
}

void PillWaveBars::watch_ancestors() {
    // Without this, items no longer above the bars would still trigger follow, and those that
    // stayed would do so twice.
    for (const QMetaObject::Connection& c : ancestor_connections_) disconnect(c);
    ancestor_connections_.clear();
    // The pill moves and fades the items that hold the bars.
    for (QQuickItem* item = parentItem(); item; item = item->parentItem())
        for (auto signal : {&QQuickItem::opacityChanged, &QQuickItem::xChanged, &QQuickItem::yChanged})
            ancestor_connections_.push_back(connect(item, signal, this, &PillWaveBars::follow));
}

// Safe to call as often as signals arrive: geometry, visibility and timer are touched only when
// they differ from what is wanted.
void PillWaveBars::follow() {
    if (!window_) return;
    const double opacity = shown_opacity();
    const bool shown = isVisible() && opacity > 0 && width() > 0 && height() > 0;
    if (shown) {
        const QPointF at = mapToScene(QPointF(0, 0));
        // A child window is placed relative to its parent, so scene coordinates serve directly.
        // Sizes round up so that a fraction of a pixel does not cut off a bar.
        const QRect place(qRound(at.x()), qRound(at.y()), qCeil(width()), qCeil(height()));
        if (window_->geometry() != place) window_->setGeometry(place);
        if (!window_->isVisible()) window_->show();
        if (!timer_.isActive()) {
            // The heights may date from before the bars were hidden, and the timer's first tick is
            // a whole interval away. The window is shown first because step paints only a visible
            // one.
            step();
            timer_.start();
        }
        // A mere move needs no new pixels; a fade does, as the opacity is worked into the picture.
        if (opacity != painted_opacity_) {
            painted_opacity_ = opacity;
            window_->paint_now();
        }
    } else {
        timer_.stop();
        if (window_->isVisible()) window_->hide();
    }
}

void PillWaveBars::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // During creation the properties are still arriving; componentComplete does the first attach
    // instead.
    if (!isComponentComplete()) return;
    if (change == ItemSceneChange) attach(data.window);
    else if (change == ItemParentHasChanged) watch_ancestors();
    else if (change == ItemVisibleHasChanged || change == ItemOpacityHasChanged) follow();
}

void PillWaveBars::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (isComponentComplete()) follow();
}

void PillWaveBars::componentComplete() {
    QQuickItem::componentComplete();
    // Fills in the heights before the window exists, so that its first paint has bars to show. If
    // there is no scene window yet, the later scene change attaches one.
    step();
    attach(window());
}

}  // namespace lumox::ui
