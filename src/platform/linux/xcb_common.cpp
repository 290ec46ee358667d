/*
 * Wraps the xcb requests and Qt geometry conversions that the X11 window code needs. Most
 * functions work on the connection passed in and keep no state: atoms and properties are asked of
 * the server at each call, so each such question costs a round trip. The manager queries are built
 * from atom and read_u32_property on the root window. Requests that only change something are
 * queued and not flushed here; the caller flushes when their timing matters.
 */
#include "platform/linux/xcb_common.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/shape.h>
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
    // May be XCB_NONE, which is 0, when there is only one state to add.
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // source: application
    // Sent to the root window with the substructure masks, as EWMH asks, so that it reaches the
    // window manager and not the window itself.
    xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

xcb_connection_t* connection() {
    // qApp is null before the application object exists, and the native interface is null when Qt
    // runs on another platform than X11.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t root_window(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The first screen of the setup, whatever screen number the display name carries; XCB_NONE
    // when the setup lists none.
    return it.rem ? it.data->root : XCB_NONE;
}

std::uint32_t atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_NONE comes back
    // only when the request itself fails.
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
    // Replaces the whole property: states set earlier and not named here are gone from it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, net_wm_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    // One client message holds two states, so three names go out as two messages: the first two
    // together, then the third with XCB_NONE.
    for (std::size_t i = 0; i < states.size(); i += 2)
        request_states(c, window, net_wm_state, states[i], i + 1 < states.size() ? states[i + 1] : XCB_NONE);
}

void set_shape(xcb_connection_t* c, std::uint32_t window, bool input, const std::vector<PixelRect>& areas) {
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(areas.size());
    for (const PixelRect& a : areas) {
        if (a.width <= 0 || a.height <= 0) continue;
        // The protocol carries 16-bit positions and sizes; clamping keeps a large value from
        // wrapping, so a width of 70000 becomes 65535 and not 4464.
        rects.push_back({static_cast<std::int16_t>(std::clamp(a.x, -32768, 32767)),
                         static_cast<std::int16_t>(std::clamp(a.y, -32768, 32767)),
                         static_cast<std::uint16_t>(std::min(a.width, 65535)),
                         static_cast<std::uint16_t>(std::min(a.height, 65535))});
    }
    // SO_SET replaces the former region. With no rectangles left the region is empty, which is not
    // the same as having no shape: an empty input region takes no pointer input at all.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, input ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, static_cast<std::uint32_t>(rects.size()),
                         rects.data());
}

std::vector<std::uint32_t> read_u32_property(xcb_connection_t* c, std::uint32_t window, std::uint32_t property,
                                             std::uint32_t type) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (!r) return values;
    if (r->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // The value length is in bytes: 12 bytes make 3 values. The data belongs to the reply, so
        // it is copied before the reply is freed.
        values.assign(data, data + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

namespace {

bool manager_runs(xcb_connection_t* c) {
    // A manager that follows EWMH sets this property on the root window; its presence alone is
    // taken as proof, and the window it names is not looked up.
    return !read_u32_property(c, root_window(c), atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

}  // namespace

bool manager_supports(xcb_connection_t* c, const char* hint) {
    if (!manager_runs(c)) return false;
    const std::vector<std::uint32_t> supported =
        read_u32_property(c, root_window(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atom(c, hint)) != supported.end();
}

bool manager_lacks_below(xcb_connection_t* c) {
    // Both halves are needed, since manager_supports also answers false when no manager runs.
    return manager_runs(c) && !manager_supports(c, "_NET_WM_STATE_BELOW");
}

void ask_no_border(xcb_connection_t* c, std::uint32_t window) {
    const std::uint32_t none[] = {0};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_BORDER_WIDTH, none);
}

void clear_bounding_shape(xcb_connection_t* c, std::uint32_t window) {
    // A mask of XCB_NONE removes the shape, whereas an empty rectangle list in set_shape would
    // leave nothing of the window visible.
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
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
    // Only the distance from the screen's origin is scaled. At a scale of 1.5 with the origin at
    // 1920, a window at 2020 is 100 logical pixels in, so it lies at 150 + 1920 = 2070.
    const PixelRect now{to_px((g.x() - origin.x()) * dpr) + origin.x(), to_px((g.y() - origin.y()) * dpr) + origin.y(),
                        to_px(g.width() * dpr), to_px(g.height() * dpr)};
    if (placed) {
        // The tolerance grows with the scale: 0 at 1.0, 1 at 1.25 or 2.0, 2 at 2.5. All four
        // values must lie within it for `placed` to be returned.
        const int slack = dpr > 1.0 ? static_cast<int>(std::ceil(dpr)) - 1 : 0;
        auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
        if (near(now.x, placed->x) && near(now.y, placed->y) && near(now.width, placed->width) &&
            near(now.height, placed->height))
            return placed;
    }
    return now;
}

}  // namespace lumox::platform::xcb
