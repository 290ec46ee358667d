#include "platform/linux/xcb_island_window.h"

#include "platform/linux/xcb_common.h"
#include "platform/rounded_shape.h"
#include "platform/window_activation.h"
#include "util/log.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/uio.h>
#include <xcb/shape.h>
#include <xcb/xcbext.h>
#include <xcb/xcb.h>

namespace lumox::platform {

using xcb::atom;
using xcb::connection;
using xcb::root_window;

namespace {

void set_island_states(xcb_connection_t* c, QWindow* window) {
    xcb::set_net_wm_states(c, static_cast<xcb_window_t>(window->winId()),
                           {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STAYS_ON_TOP", "_NET_WM_STATE_SKIP_TASKBAR",
                            "_NET_WM_STATE_SKIP_PAGER"});
}

}  // namespace

void XcbIslandWindow::show_when_ready(QWindow* window, std::function<void()> show) {
    // Some managers (fvwm) read the states at the map alone: written before.
    if (xcb_connection_t* c = connection(); c && window) {
        set_island_states(c, window);
        xcb_flush(c);
        stacking_->keep_on_top(window);
    }
    show();
}

void XcbIslandWindow::style_island(QWindow* window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    set_island_states(c, window);
    xcb::ask_no_border(c, static_cast<xcb_window_t>(window->winId()));
    // Never taking the focus is Qt's WM_HINTS input flag
    // (Qt::WindowDoesNotAcceptFocus on the window).
    xcb_flush(c);
    stacking_->keep_on_top(window);
}

std::optional<PixelRect> XcbIslandWindow::monitor_rect(QWindow* window) {
    std::optional<PixelRect> monitor = xcb::monitor_rect(window);
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!monitor || !screen) return monitor;
    // A panel along the top edge reserves its strip (the work area starts
    // below it) and window managers move the island out of it: the island
    // stands below it from the start, and so do its hover and input areas.
    const int inset = static_cast<int>(
        std::lround((screen->availableGeometry().top() - screen->geometry().top()) * screen->devicePixelRatio()));
    if (inset > 0 && inset < monitor->height) {
        monitor->y += inset;
        monitor->height -= inset;
    }
    return monitor;
}

double XcbIslandWindow::scale(QWindow* window) { return window ? window->devicePixelRatio() : 1.0; }

std::optional<PixelRect> XcbIslandWindow::window_rect(QWindow* window) {
    return xcb::window_rect(window, placed_window_ == window ? placed_ : std::nullopt);
}

void XcbIslandWindow::place_above(QWindow* window, PixelRect rect) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::uint32_t values[] = {static_cast<std::uint32_t>(rect.x), static_cast<std::uint32_t>(rect.y),
                                    static_cast<std::uint32_t>(std::max(rect.width, 1)),
                                    static_cast<std::uint32_t>(std::max(rect.height, 1)), XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
    xcb_flush(c);
    placed_window_ = window;
    placed_ = rect;
}

xcb_connection_t* XcbIslandWindow::pointer_connection() {
    if (pointer_connection_) return pointer_connection_;
    if (!connection()) return nullptr;  // not on X11
    pointer_connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(pointer_connection_)) {
        xcb_disconnect(pointer_connection_);
        pointer_connection_ = nullptr;
    }
    return pointer_connection_;
}

std::optional<PixelPoint> XcbIslandWindow::pointer_position() {
    xcb_connection_t* c = pointer_connection();
    if (!c) return std::nullopt;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root_window(c)), nullptr);
    // Motion events read along with the reply are older than the position
    // it gives: dropped, not reported (the caller may be the one reported).
    drain_events(false);
    if (!reply) return std::nullopt;
    const PixelPoint p{reply->root_x, reply->root_y};
    std::free(reply);
    return p;
}

namespace {

// XInput 2 requests encoded here: the xcb-xinput binding is not part of the
// toolchain, and two requests are all that is needed.
constexpr std::uint8_t kXIQueryVersion = 47;
constexpr std::uint8_t kXISelectEvents = 46;
constexpr std::uint16_t kXIAllMasterDevices = 1;
constexpr std::uint16_t kXIRawMotion = 17;

xcb_extension_t xinput_extension = {"XInputExtension", 0};

struct XIQueryVersionRequest {
    std::uint8_t major_opcode, minor_opcode;
    std::uint16_t length;
    std::uint16_t major_version, minor_version;
};

struct XISelectEventsRequest {
    std::uint8_t major_opcode, minor_opcode;
    std::uint16_t length;
    std::uint32_t window;
    std::uint16_t num_masks, pad;
    std::uint16_t deviceid, mask_len;
    std::uint32_t mask;
};

struct XIQueryVersionReply {
    std::uint8_t response_type, pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t major_version, minor_version;
    std::uint8_t pad1[20];
};

template <typename Request>
unsigned send_xinput(xcb_connection_t* c, Request& request, std::uint8_t minor, bool has_reply) {
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(Request);
    xcb_protocol_request_t protocol{1, &xinput_extension, minor, static_cast<std::uint8_t>(has_reply ? 0 : 1)};
    return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

}  // namespace

bool XcbIslandWindow::watch_pointer(bool on, std::function<void()> on_move) {
    xcb_connection_t* c = pointer_connection();
    if (!c) return false;
    if (!xinput_checked_) {
        xinput_checked_ = true;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xinput_extension);
        if (ext && ext->present) {
            XIQueryVersionRequest request{0, 0, 0, 2, 2};
            const unsigned seq = send_xinput(c, request, kXIQueryVersion, true);
            xcb_generic_error_t* error = nullptr;
            void* reply = xcb_wait_for_reply(c, seq, &error);
            if (reply && !error) {
                const auto* r = static_cast<const XIQueryVersionReply*>(reply);
                if (r->major_version > 2 || (r->major_version == 2 && r->minor_version >= 1))
                    xinput_opcode_ = ext->major_opcode;
            }
            std::free(reply);
            std::free(error);
        }
        if (xinput_opcode_) {
            notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
            QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { drain_events(true); });
        }
    }
    if (!xinput_opcode_) return false;
    on_move_ = std::move(on_move);
    if (on == watching_) return true;
    watching_ = on;
    // Raw motion on the root reaches us wherever the pointer is, once per
    // motion from the master pointer (each slave device would report it
    // again); while not watching the mask is cleared so that a moving
    // pointer costs nothing.
    XISelectEventsRequest request{0, 0, 0, root_window(c), 1, 0, kXIAllMasterDevices, 1,
                                  on ? (1u << kXIRawMotion) : 0u};
    xcb_discard_reply(c, send_xinput(c, request, kXISelectEvents, false));
    xcb_flush(c);
    return true;
}

void XcbIslandWindow::drain_events(bool report) {
    if (!pointer_connection_) return;
    bool moved = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(pointer_connection_)) {
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (xinput_opcode_ && ge->extension == xinput_opcode_ && ge->event_type == kXIRawMotion) moved = true;
        }
        std::free(event);
    }
    if (!moved || !report || !watching_ || !on_move_) return;
    // A copy: the handler may stop the watch or install another one.
    const std::function<void()> on_move = on_move_;
    on_move();
}

XcbIslandWindow::XcbIslandWindow(std::shared_ptr<XcbCompositorWatch> compositor,
                                 std::shared_ptr<XcbStackingKeeper> stacking)
    : compositor_(std::move(compositor)), stacking_(std::move(stacking)) {}

XcbIslandWindow::~XcbIslandWindow() {
    if (compositor_subscription_) compositor_->unsubscribe(compositor_subscription_);
    delete notifier_;
    if (pointer_connection_) xcb_disconnect(pointer_connection_);
}

namespace {

// The window that has the keyboard focus now; 0 when it cannot be read.
xcb_window_t input_focus(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply) return 0;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

}  // namespace

void XcbIslandWindow::set_keyboard_focus(QWindow* window, bool take) {
    if (!window) return;
    xcb_connection_t* c = connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (take) {
        if (c) {
            const xcb_window_t before = input_focus(c);
            if (before != id) focus_before_ = before;
        }
        window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        // Asked for by the user's press or key that opened what waits for keys.
        activate(window, user_action_time());
        return;
    }
    window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    if (!c) return;
    // Hand the keyboard back only while the island still holds it: the user
    // may have moved on to another window meanwhile. Without a window to go
    // back to, the focus follows the pointer (PointerRoot).
    if (input_focus(c) == id) {
        const xcb_window_t pointer_root = XCB_INPUT_FOCUS_POINTER_ROOT;
        const xcb_window_t back = focus_before_ > pointer_root ? focus_before_ : pointer_root;
        // Checked, so that a window gone meanwhile costs no error report.
        if (xcb_generic_error_t* error = xcb_request_check(
                c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, back, XCB_CURRENT_TIME))) {
            std::free(error);
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
        }
        xcb_flush(c);
    }
    focus_before_ = 0;
}

void XcbIslandWindow::set_input_areas(QWindow* window, const std::vector<PixelRect>& areas) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    xcb::set_shape(c, static_cast<xcb_window_t>(window->winId()), true, areas);
    xcb_flush(c);
}

void XcbIslandWindow::set_drawn_area(QWindow* window, PixelRect area, int top_radius, int bottom_radius,
                                     int fillet) {
    drawn_window_ = window;
    drawn_ = {area, top_radius, bottom_radius, fillet};
    apply_drawn_area();
}

void XcbIslandWindow::apply_drawn_area() {
    xcb_connection_t* c = connection();
    if (!c || !drawn_window_ || !drawn_) return;
    if (!compositor_subscription_)
        compositor_subscription_ = compositor_->subscribe([this](bool) { apply_drawn_area(); });
    const auto id = static_cast<xcb_window_t>(drawn_window_->winId());
    if (compositor_->composited()) {
        xcb::clear_bounding_shape(c, id);
    } else {
        std::vector<PixelRect> rows = rounded_rect_rows(drawn_->area, drawn_->top_radius, drawn_->bottom_radius);
        const std::vector<PixelRect> fillets = fillet_rows(drawn_->area, drawn_->fillet);
        rows.insert(rows.end(), fillets.begin(), fillets.end());
        xcb::set_shape(c, id, false, rows);
    }
    xcb_flush(c);
}

}  // namespace lumox::platform
