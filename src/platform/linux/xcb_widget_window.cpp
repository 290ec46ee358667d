#include "platform/linux/xcb_widget_window.h"

#include <QEvent>
#include <QScreen>
#include <QtGui/qpa/qplatformwindow_p.h>
#include <string>
#include <cmath>
#include <xcb/xcb.h>

#include "platform/linux/xcb_common.h"
#include "platform/rounded_shape.h"
#include "util/log.h"

namespace lumox::platform {

namespace {

void set_widget_states(xcb_connection_t* c, QWindow* window) {
    xcb::set_net_wm_states(c, static_cast<xcb_window_t>(window->winId()),
                           {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

}  // namespace

void XcbWidgetWindow::prepare_widget(QWindow* window) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window || window->isVisible()) return;
    // A tiling manager keeps its windows above every floating one's layer
    // and knows no "below": a widget it took on would float over the tiled
    // windows. Left alone by it, the widget stays where it is stacked (at
    // the bottom, see style_widget), and moves itself when dragged.
    if (xcb::manager_lacks_below(c)) window->setFlag(Qt::BypassWindowManagerHint, true);
    // Some managers (fvwm) read the states at the map alone: written before.
    set_widget_states(c, window);
    // A desktop window: managers keep it at the bottom, out of their task
    // lists and without a title bar, also those that read no Motif hints
    // (awesome's default rules, fvwm's default styles). The toolkit keeps
    // the type through later flag changes (click-through).
    using XcbNative = QNativeInterface::Private::QXcbWindow;
    if (auto* native = window->nativeInterface<XcbNative>()) native->setWindowType(XcbNative::Desktop);
    xcb_flush(c);
    stacking_->keep_at_bottom(window);
}

void XcbWidgetWindow::style_widget(QWindow* window) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    set_widget_states(c, window);
    xcb::ask_no_border(c, id);
    stacking_->keep_at_bottom(window);
    put_back_once_shown(window);
    // Without a window manager nothing else keeps it under newer windows.
    const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, below);
    xcb_flush(c);
}

bool XcbWidgetWindow::set_click_through(QWindow* window, bool on) {
    if (!window || window->flags().testFlag(Qt::WindowTransparentForInput) == on) return false;
    // Qt turns the flag into an empty input region at once, also while the
    // window is shown.
    window->setFlag(Qt::WindowTransparentForInput, on);
    return true;
}

std::optional<PixelRect> XcbWidgetWindow::monitor_rect(QWindow* window) { return xcb::monitor_rect(window); }

double XcbWidgetWindow::scale(QWindow* window) { return window ? window->devicePixelRatio() : 1.0; }

std::optional<PixelRect> XcbWidgetWindow::window_rect(QWindow* window) {
    if (!window || !window->handle()) return std::nullopt;
    auto it = placed_.find(window);
    if (it != placed_.end() && !it->second.window) {  // a window that ended: its address may come back
        placed_.erase(it);
        it = placed_.end();
    }
    if (it == placed_.end()) return xcb::window_rect(window, std::nullopt);
    if (xcb::window_rect(window, std::nullopt) == it->second.toolkit_before) return it->second.rect;
    return xcb::window_rect(window, it->second.rect);
}

void XcbWidgetWindow::move_widget(QWindow* window, PixelPoint p) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::uint32_t values[] = {static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y),
                                    XCB_STACK_MODE_BELOW};
    // Before the window is first shown the toolkit is told the place too:
    // it then marks it as the user's own (USPosition), which window managers
    // keep, where a place of the program's own is one they may choose over.
    if (!window->isVisible()) {
        const double dpr = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
        const QPoint origin = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
        window->setPosition(origin + QPoint(static_cast<int>(std::lround((p.x - origin.x()) / dpr)),
                                            static_cast<int>(std::lround((p.y - origin.y()) / dpr))));
    }
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(c);
    const PixelRect before = xcb::window_rect(window, std::nullopt).value_or(PixelRect{});
    PixelRect rect = before;
    rect.x = p.x;
    rect.y = p.y;
    placed_[window] = {QPointer<QWindow>(window), rect, before};
}

void XcbWidgetWindow::put_back_once_shown(QWindow* window) {
    // Some managers (awesome) place a new window their own way whatever
    // place it asked for, at the map or just after: shown somewhere else
    // before the user first touched it, it is moved back to its own place.
    struct ShownWatch : QObject {
        ShownWatch(QWindow* w, XcbWidgetWindow* owner) : QObject(w), window(w), system(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            const QEvent::Type type = event->type();
            if (type == QEvent::MouseButtonPress) {
                deleteLater();
                window->removeEventFilter(this);
            } else if ((type == QEvent::Expose || type == QEvent::Move) && window->isExposed() &&
                       system->put_back(window)) {
                deleteLater();
                window->removeEventFilter(this);
            }
            return false;
        }
        QWindow* window;
        XcbWidgetWindow* system;
    };
    if (!window) return;
    // Placed before it was shown without a move (it stood there already):
    // its place is where it stands now.
    if (placed_.find(window) == placed_.end()) {
        const std::optional<PixelRect> now = xcb::window_rect(window, std::nullopt);
        if (!now) return;
        placed_[window] = {QPointer<QWindow>(window), *now, *now};
    }
    window->installEventFilter(new ShownWatch(window, this));
}

bool XcbWidgetWindow::put_back(QWindow* window) {
    auto it = placed_.find(window);
    if (it == placed_.end() || !it->second.window) return true;
    const PixelRect want = it->second.rect;
    const std::optional<PixelRect> now = xcb::window_rect(window, want);
    if (!now || (now->x == want.x && now->y == want.y)) return false;
    log_line("[WINDOW] " + window->title().toStdString() + " shown at " + std::to_string(now->x) + "," +
             std::to_string(now->y) + " by the window manager: moved back to " + std::to_string(want.x) + "," +
             std::to_string(want.y));
    move_widget(window, {want.x, want.y});
    return true;
}

void XcbWidgetWindow::set_corner_radius(QWindow* window, int radius) {
    if (!window) return;
    if (!compositor_subscription_)
        compositor_subscription_ = compositor_->subscribe([this](bool) { apply_shapes(); });
    auto it = corners_.find(window);
    if (it == corners_.end() || !it->second.first) {
        corners_[window] = {QPointer<QWindow>(window), radius};
        // The outline follows the window's size (a clock widget's size setting).
        for (auto signal : {&QWindow::widthChanged, &QWindow::heightChanged})
            QObject::connect(window, signal, &context_, [this, window] {
                auto at = corners_.find(window);
                if (at != corners_.end()) apply_shape(window, at->second.second);
            });
        QObject::connect(window, &QObject::destroyed, &context_, [this, window] { corners_.erase(window); });
    } else {
        it->second.second = radius;
    }
    apply_shape(window, radius);
}

void XcbWidgetWindow::apply_shape(QWindow* window, int radius) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window || !window->handle()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (compositor_->composited()) {
        xcb::clear_bounding_shape(c, id);
    } else {
        const double dpr = window->devicePixelRatio();
        const PixelRect card{0, 0, static_cast<int>(std::lround(window->width() * dpr)),
                             static_cast<int>(std::lround(window->height() * dpr))};
        xcb::set_shape(c, id, false, rounded_rect_rows(card, radius, radius));
    }
    xcb_flush(c);
}

void XcbWidgetWindow::apply_shapes() {
    for (auto& [window, entry] : corners_)
        if (entry.first) apply_shape(entry.first, entry.second);
}

XcbWidgetWindow::~XcbWidgetWindow() {
    if (compositor_subscription_) compositor_->unsubscribe(compositor_subscription_);
}

}  // namespace lumox::platform
