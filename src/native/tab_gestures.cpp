#include "native/tab_gestures.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "native/island_hit_area.h"
#include "native/wheel_lists.h"

namespace lumox::native {

namespace {

// A swipe counts when it moved at least this far sideways (physical pixels)
// and drifted at most kSwipeMaxDrift vertically; a drift of kSwipeCancel
// during the drag ends it.
constexpr int kSwipeMinDistance = 40;
constexpr int kSwipeMaxDrift = 50;
constexpr int kSwipeCancel = 61;
// Wheel deltas add up to a step at this size; a pause longer than
// kWheelPauseMs starts the sums again.
constexpr int kWheelStep = 80;
constexpr std::uint64_t kWheelPauseMs = 500;

}  // namespace

TabGestures::TabGestures(Clock clock) : clock_(std::move(clock)) {}

TabStep TabGestures::wheel(bool horizontal, double lx, double ly, int delta, std::string_view tab) {
    const std::uint64_t now = clock_();
    if (stepped_recently(now)) return std::nullopt;

    // Each panel keeps the wheel where its own controls scroll: the shelf's
    // file strip takes the horizontal wheel, the media and home panels'
    // right-hand sides both wheels.
    bool taken = false;
    if (horizontal) {
        if (tab == "drop") taken = !(lx >= 160 && ly >= 130);
        else if (tab == "home") taken = lx < 340;
        else taken = true;
    } else {
        taken = (tab == "home" && lx < 340) || tab == "clock" || tab == "stats" || tab == "drop" ||
                (tab == "media" && lx < 350);
    }
    if (!taken) return std::nullopt;

    const std::uint64_t previous = std::exchange(last_wheel_ms_, now);
    if (now - previous > kWheelPauseMs) sum_vertical_ = sum_horizontal_ = 0;
    int& sum = horizontal ? sum_horizontal_ : sum_vertical_;
    sum += delta;
    if (std::abs(sum) < kWheelStep) return std::nullopt;

    const bool negative = sum < 0;
    sum_vertical_ = sum_horizontal_ = 0;
    last_step_ms_ = now;
    // Rolling toward the user, or tilting to the right, moves on.
    return horizontal ? !negative : negative;
}

void TabGestures::press(int x, int y, double scale, std::string_view tab) {
    if (scale <= 0) scale = 1.0;
    const double lx = x / scale;
    const double ly = y / scale;
    const bool starts = (tab == "home" && lx < 340) || tab == "clock" || tab == "stats" ||
                        (tab == "media" && ly < 130 && lx < 350) || (tab == "drop" && ly < 130 && lx < 160);
    if (!starts) return;
    swipe_start_x_ = x;
    swipe_start_y_ = y;
    swipe_active_ = true;
}

void TabGestures::move(int /*x*/, int y) {
    if (swipe_active_ && std::abs(y - swipe_start_y_) >= kSwipeCancel) swipe_active_ = false;
}

TabStep TabGestures::release(int x, int y) {
    if (!std::exchange(swipe_active_, false)) return std::nullopt;
    const int dx = x - swipe_start_x_;
    const std::uint64_t now = clock_();
    if (std::abs(dx) < kSwipeMinDistance || std::abs(y - swipe_start_y_) > kSwipeMaxDrift || stepped_recently(now))
        return std::nullopt;
    last_step_ms_ = now;
    return dx < 0;  // a swipe to the left moves on
}

std::uint64_t wall_clock_ms() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

TabGestureFilter::TabGestureFilter(QWindow* window, std::function<std::string()> tab,
                                   std::function<void(bool)> on_step, TabGestures::Clock clock)
    : QObject(window), window_(window), gestures_(std::move(clock)), tab_(std::move(tab)),
      on_step_(std::move(on_step)) {
    if (window_) window_->installEventFilter(this);
}

bool TabGestureFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    const double scale = window_->devicePixelRatio() > 0 ? window_->devicePixelRatio() : 1.0;
    auto physical = [scale](const QPointF& p) {
        return std::pair{round_px(p.x() * scale), round_px(p.y() * scale)};
    };
    TabStep step;
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = wheel->position();
        const QPoint delta = wheel->angleDelta();
        // A list that scrolls keeps the wheel, also at its end.
        if (const auto* quick = qobject_cast<const QQuickWindow*>(window_); quick && over_scrolling_list(*quick, at))
            break;
        // The vertical delta is positive away from the user, as the
        // recogniser wants; X11 reports a scroll to the left as a positive
        // horizontal delta, so that one is turned round.
        if (delta.y() != 0) step = gestures_.wheel(false, at.x(), at.y(), delta.y(), tab_());
        if (!step && delta.x() != 0) step = gestures_.wheel(true, at.x(), at.y(), -delta.x(), tab_());
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const auto [x, y] = physical(mouse->position());
        gestures_.press(x, y, scale, tab_());
        break;
    }
    case QEvent::MouseMove: {
        const auto [x, y] = physical(static_cast<QMouseEvent*>(event)->position());
        gestures_.move(x, y);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const auto [x, y] = physical(mouse->position());
        step = gestures_.release(x, y);
        break;
    }
    default:
        break;
    }
    if (step && on_step_) on_step_(*step);
    return false;  // the panels still get every event
}

}  // namespace lumox::native
