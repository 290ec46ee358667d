#include "platform/window_activation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

#include "platform/linux/x_display.h"
#include "platform/linux/xcb_common.h"

namespace lumox::platform {

using xcb::atom;
using xcb::connection;
using xcb::manager_supports;
using xcb::read_u32_property;
using xcb::root_window;

namespace {

std::uint32_t g_user_action_time = 0;
// The windows that left the above layer for a window being mapped.
std::vector<QPointer<QWindow>> g_stepped_aside;

// Asks the manager to add or remove the window's above state (the property
// of a mapped window is the manager's to change).
void ask_above(xcb_connection_t* c, xcb_window_t window, bool above) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = above ? 1 : 0;  // add : remove
    event.data.data32[1] = atom(c, "_NET_WM_STATE_ABOVE");
    event.data.data32[3] = 1;  // source: application
    xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

class UserActionWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            // Qt's X11 events carry the server's time.
            if (const auto t = static_cast<QInputEvent*>(event)->timestamp()) note_user_action(static_cast<std::uint32_t>(t));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void offer_no_focus_taking(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    // A tiling manager (one that knows no "below", i3 for one) gives the
    // keyboard to the window under the pointer whatever its input hint
    // says, unless the window offers WM_TAKE_FOCUS, which the toolkit then
    // refuses for a window that takes no focus: there the offer stays.
    if (xcb::manager_lacks_below(c)) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    std::vector<std::uint32_t> offered = read_u32_property(c, id, protocols, XCB_ATOM_ATOM);
    const xcb_atom_t take_focus = atom(c, "WM_TAKE_FOCUS");
    offered.erase(std::remove(offered.begin(), offered.end(), take_focus), offered.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(offered.size()), offered.data());
    xcb_flush(c);
}

void note_user_action(std::uint32_t server_time) { g_user_action_time = server_time; }

std::uint32_t user_action_time() { return g_user_action_time; }

std::uint32_t server_time_now() {
    if (!connection()) return 0;
    // A property change on a window of our own comes back with the time the
    // server made it. A connection of its own: the toolkit's events stay
    // the toolkit's.
    xcb_connection_t* c = connect_to_display();
    if (!c) return 0;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(c, 0, window, root_window(c), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    std::uint32_t now = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool property = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        if (property) now = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (property) break;
    }
    xcb_disconnect(c);
    return now;
}

void watch_user_actions() {
    if (!connection() || !QCoreApplication::instance()) return;
    static UserActionWatch* watch = nullptr;
    if (watch) return;
    watch = new UserActionWatch;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

std::optional<std::uint32_t> launch_time(std::string_view startup_id) {
    constexpr std::string_view mark = "_TIME";
    const std::size_t at = startup_id.rfind(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = startup_id.substr(at + mark.size());
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return time;
}

void activate(QWindow* window, std::uint32_t server_time) {
    xcb_connection_t* c = connection();
    if (!window) return;
    if (!c || !manager_supports(c, "_NET_ACTIVE_WINDOW")) {
        // Without a manager that activates windows the toolkit gives the
        // keyboard itself.
        window->requestActivate();
        return;
    }
    std::uint32_t time = server_time ? server_time : server_time_now();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The time of the last user action in the window, where the manager
    // reads it (the toolkit keeps it on a window of its own when the
    // manager supports that).
    const auto time_windows = read_u32_property(c, id, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    const xcb_window_t time_window = time_windows.empty() || !time_windows[0] ? id : time_windows[0];
    // The toolkit stamps a window's first map with the time of the last
    // event it read, which comes after the action that asked for it (a
    // click on the island, then the window made); a manager takes that
    // stamp as the latest user time (mutter does) and refuses an
    // activation older than it. The asked action then counts from there.
    const auto stamped = read_u32_property(c, time_window, atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL);
    if (!stamped.empty() && stamped[0] && static_cast<std::int32_t>(time - stamped[0]) < 0) time = stamped[0];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, time_window, atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32,
                        1, &time);
    const auto active = read_u32_property(c, root_window(c), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;  // source: application
    event.data.data32[1] = time;
    event.data.data32[2] = active.empty() ? XCB_NONE : active[0];
    xcb_send_event(c, 0, root_window(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

void step_aside_for(QWindow* window) {
    step_back();
    xcb_connection_t* c = connection();
    if (!c || !window || !manager_supports(c, "_NET_WM_STATE_ABOVE")) return;
    const QRect arriving = window->frameGeometry();
    const xcb_atom_t net_state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t above = atom(c, "_NET_WM_STATE_ABOVE");
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other == window || !other->isVisible() || !other->handle() || !other->frameGeometry().intersects(arriving))
            continue;
        const auto id = static_cast<xcb_window_t>(other->winId());
        const std::vector<std::uint32_t> states = read_u32_property(c, id, net_state, XCB_ATOM_ATOM);
        if (std::find(states.begin(), states.end(), above) == states.end()) continue;
        ask_above(c, id, false);
        g_stepped_aside.emplace_back(other);
    }
    // Sent before the window's map on the same connection: the manager
    // reads them first.
    xcb_flush(c);
}

void step_back() {
    xcb_connection_t* c = connection();
    for (const QPointer<QWindow>& window : g_stepped_aside)
        if (c && window && window->handle()) ask_above(c, static_cast<xcb_window_t>(window->winId()), true);
    if (c && !g_stepped_aside.empty()) xcb_flush(c);
    g_stepped_aside.clear();
}

}  // namespace lumox::platform
