#include "platform/linux/xcb_common.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace lumox::platform::xcb {

namespace {

int to_px(double v) { return static_cast<int>(std::lround(v)); }

// Asks a running window manager to add up to two states to a mapped window.
void request_states(xcb_connection_t* c, xcb_window_t window, xcb_atom_t net_wm_state, xcb_atom_t first,
                    xcb_atom_t second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = net_wm_state;
    event.data.data32[0] = 1;  // add
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // source: application
    xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

xcb_connection_t* connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t root_window(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : XCB_NONE;
}

std::uint32_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

void set_net_wm_states(xcb_connection_t* c, std::uint32_t window, std::initializer_list<const char*> names) {
    const xcb_atom_t net_wm_state = atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    for (const char* name : names) states.push_back(atom(c, name));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, net_wm_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    for (std::size_t i = 0; i < states.size(); i += 2)
        request_states(c, window, net_wm_state, states[i], i + 1 < states.size() ? states[i + 1] : XCB_NONE);
}

std::optional<PixelRect> monitor_rect(QWindow* window) {
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    // Qt keeps a screen's origin in device pixels and scales only its size.
    const QRect g = screen->geometry();
    const double dpr = screen->devicePixelRatio();
    return PixelRect{g.x(), g.y(), to_px(g.width() * dpr), to_px(g.height() * dpr)};
}

std::optional<PixelRect> window_rect(QWindow* window, const std::optional<PixelRect>& placed) {
    if (!window) return std::nullopt;
    QScreen* screen = window->screen();
    const double dpr = window->devicePixelRatio();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QRect g = window->geometry();
    const PixelRect now{to_px((g.x() - origin.x()) * dpr) + origin.x(), to_px((g.y() - origin.y()) * dpr) + origin.y(),
                        to_px(g.width() * dpr), to_px(g.height() * dpr)};
    if (placed) {
        const int slack = dpr > 1.0 ? static_cast<int>(std::ceil(dpr)) - 1 : 0;
        auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
        if (near(now.x, placed->x) && near(now.y, placed->y) && near(now.width, placed->width) &&
            near(now.height, placed->height))
            return placed;
    }
    return now;
}

}  // namespace lumox::platform::xcb
