#include "platform/linux/xcb_widget_window.h"

#include <xcb/xcb.h>

#include "platform/linux/xcb_common.h"

namespace lumox::platform {

void XcbWidgetWindow::style_widget(QWindow* window) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb::set_net_wm_states(c, id, {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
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
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(c);
    const PixelRect before = xcb::window_rect(window, std::nullopt).value_or(PixelRect{});
    PixelRect rect = before;
    rect.x = p.x;
    rect.y = p.y;
    placed_[window] = {QPointer<QWindow>(window), rect, before};
}

}  // namespace lumox::platform
