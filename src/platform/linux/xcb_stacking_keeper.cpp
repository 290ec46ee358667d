/*
 * Listens on an X connection of its own for changes among the root window's children and restacks
 * a kept window that has ended up on the wrong side of a user's window. The socket notifier wakes
 * drain, which empties the event queue through take_events and calls restack for as long as the
 * events tell of a possible change. restack compares the window tree with the snapshot of its last
 * full pass, looks for misplaced windows and asks bound_ before it corrects one. The connection is
 * opened by the first window that is kept.
 */
#include "platform/linux/xcb_stacking_keeper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <xcb/xcb.h>

#include <QTimer>

#include "platform/linux/x_display.h"
#include "platform/linux/xcb_common.h"
#include "util/log.h"

namespace lumox::platform {
namespace {

// Owns a reply, which xcb allocates with malloc, so that early returns free it too. A null pointer
// stands for a failed request and has to be tested before -> is used.
template <class T>
struct Freed {
    T* p;
    explicit Freed(T* reply) : p(reply) {}
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The server lists children from the lowest to the highest; restack relies on this when it takes
// "later in the list" for "above". A failed request gives an empty list, just as a window without
// children does, and then leaves `parent` unwritten.
std::vector<xcb_window_t> children_bottom_up(xcb_connection_t* c, xcb_window_t window, xcb_window_t* parent) {
    Freed<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return {};
    if (parent) *parent = tree->parent;
    const xcb_window_t* kids = xcb_query_tree_children(tree.p);
    return {kids, kids + xcb_query_tree_children_length(tree.p)};
}

// The top-level window (a child of the root) that holds the window.
std::optional<xcb_window_t> top_level_of(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    // Climbs one parent per round trip. For a client inside a frame the first pass finds the frame
    // as parent, the second finds the root and returns the frame. The limit of 8 bounds the round
    // trips spent on one window.
    for (int depth = 0; depth < 8; ++depth) {
        xcb_window_t parent = XCB_NONE;
        Freed<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree) return std::nullopt;
        parent = tree->parent;
        if (parent == root) return window;
        window = parent;
    }
    return std::nullopt;
}

bool has_property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // Asks for zero bytes of the value: the reply's type is enough, as the server answers None for
    // a property the window does not have.
    Freed<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 0), nullptr));
    return r && r->type != XCB_NONE;
}

// The application window inside a manager's frame (the one with WM_STATE),
// the frame itself when it is one.
std::optional<xcb_window_t> client_in(xcb_connection_t* c, xcb_window_t frame, xcb_atom_t wm_state, int depth = 0) {
    if (has_property(c, frame, wm_state)) return frame;
    // Looks at the frame and at three levels below it, no deeper, since each window visited costs
    // round trips.
    if (depth >= 3) return std::nullopt;
    for (const xcb_window_t child : children_bottom_up(c, frame, nullptr))
        if (auto client = client_in(c, child, wm_state, depth + 1)) return client;
    return std::nullopt;
}

// Which of the windows are shown and managed (not override-redirect), in
// one round trip for all.
std::vector<bool> viewable_managed(xcb_connection_t* c, const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t w : windows) asked.push_back(xcb_get_window_attributes(c, w));
    std::vector<bool> shown;
    shown.reserve(windows.size());
    // Replies are fetched in the order of the requests, so entry i of the result belongs to window
    // i. A window destroyed in the meantime has no reply and counts as not shown, which keeps the
    // two lists equally long.
    for (const auto cookie : asked) {
        Freed<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, cookie, nullptr));
        shown.push_back(a && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect);
    }
    return shown;
}

}  // namespace

XcbStackingKeeper::~XcbStackingKeeper() {
    // The notifier goes before the connection whose socket it watches. It is also the context of
    // the 5 s timers, whose callbacks use this object and are dropped along with it.
    notifier_.reset();
    if (conn_) xcb_disconnect(conn_);
}

bool XcbStackingKeeper::start() {
    // The connection is tried once. After a failure, or a connection lost later, each further call
    // returns false here.
    if (started_) return conn_ != nullptr;
    started_ = true;
    if (!xcb::connection()) return false;  // not on X11
    conn_ = connect_to_display();
    if (!conn_) return false;
    // Reports the mapping, moving, restacking and reparenting of the root's children. Event masks
    // are held per client, so this one does not replace what Qt or the window manager selected on
    // the same window.
    const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(conn_, xcb::root_window(conn_), XCB_CW_EVENT_MASK, mask);
    xcb_flush(conn_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(conn_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    return true;
}

void XcbStackingKeeper::keep_on_top(QWindow* window) { keep(window, true); }

void XcbStackingKeeper::keep_at_bottom(QWindow* window) { keep(window, false); }

void XcbStackingKeeper::keep(QWindow* window, bool on_top) {
    if (!window || !start()) return;
    // winId creates the native window if there is none yet, so a window can be kept before it is
    // first shown.
    const auto id = static_cast<std::uint32_t>(window->winId());
    // A window that is kept again takes its map state along: its map event has been read already
    // and does not come a second time.
    bool mapped = false;
    for (const Kept& k : kept_)
        if (k.id == id) mapped = k.mapped;
    // Leaves at most one entry per id, so a later call can also change the side, and clears out
    // entries whose QWindow is gone.
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return !k.window || k.id == id; }),
                kept_.end());
    kept_.push_back({QPointer<QWindow>(window), id, on_top, mapped});
    // Gets the next restack past its snapshot test, which would otherwise return early on an
    // unchanged order without having looked at this window.
    kept_changed_ = true;
    bound_.forget(id);
    // Its own map and unmap: a map that does not come is said.
    const std::uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(conn_, id, XCB_CW_EVENT_MASK, mask);
    xcb_flush(conn_);
    if (mapped) return;
    QTimer::singleShot(5000, notifier_.get(), [this, id] {
        // A map event may still be waiting unread, so the queue is read before judging. The events
        // read here are used up and drain will not see them, hence the restack on the spot.
        if (take_events(false)) restack();
        for (const Kept& k : kept_)
            if (k.id == id && k.window && k.window->isVisible() && !k.mapped)
                log_line("[WINDOW] " + k.window->title().toStdString() + " is not mapped 5 s after it was shown");
    });
}

bool XcbStackingKeeper::take_events(bool queued_only) {
    bool changed = false;
    while (xcb_generic_event_t* event = queued_only ? xcb_poll_for_queued_event(conn_) : xcb_poll_for_event(conn_)) {
        // The top bit only marks events sent by another client. Errors of unchecked requests, such
        // as one on a window just destroyed, also arrive here, with type 0, and match nothing
        // below.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
            const xcb_window_t window = type == XCB_MAP_NOTIFY
                                            ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window
                                            : reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
            for (Kept& k : kept_)
                if (k.id == window) k.mapped = type == XCB_MAP_NOTIFY;
        }
        // An unmap is absent from this list: hiding a window cannot put it on the wrong side of a
        // kept one.
        if (type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY || type == XCB_CIRCULATE_NOTIFY ||
            type == XCB_REPARENT_NOTIFY)
            changed = true;
        std::free(event);
    }
    return changed;
}

void XcbStackingKeeper::drain() {
    if (!conn_) return;
    // The round trips of a restack read the events that came meanwhile into
    // the queue, where the socket no longer announces them: they are taken
    // from there before the drain ends.
    for (bool changed = take_events(false); changed && !xcb_connection_has_error(conn_);
         changed = take_events(true))
        restack();
    if (xcb_connection_has_error(conn_)) {
        notifier_.reset();
        xcb_disconnect(conn_);
        // started_ stays set, so start() now returns false and keeping ends with this connection.
        conn_ = nullptr;
    }
}

void XcbStackingKeeper::restack() {
    xcb_connection_t* c = conn_;
    const xcb_window_t root = xcb::root_window(c);
    const std::vector<xcb_window_t> order = children_bottom_up(c, root, nullptr);
    // Moves and resizes come by the same events: only a new order, or a
    // window shown or hidden in it, is looked at.
    const std::vector<bool> shown = viewable_managed(c, order);
    if (order == last_order_ && shown == last_shown_ && !kept_changed_) return;
    last_order_ = order;
    last_shown_ = shown;
    kept_changed_ = false;
    const xcb_atom_t wm_state = xcb::atom(c, "WM_STATE");
    const xcb_atom_t net_state = xcb::atom(c, "_NET_WM_STATE");
    const xcb_atom_t net_type = xcb::atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t fullscreen = xcb::atom(c, "_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t above = xcb::atom(c, "_NET_WM_STATE_ABOVE");
    const xcb_atom_t below = xcb::atom(c, "_NET_WM_STATE_BELOW");
    const xcb_atom_t normal = xcb::atom(c, "_NET_WM_WINDOW_TYPE_NORMAL");
    const xcb_atom_t dialog = xcb::atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");

    // Frames of all kept windows, so that the island and the widgets never count as user's windows
    // against each other.
    std::vector<xcb_window_t> lumox_frames;
    for (const Kept& k : kept_)
        if (k.window)
            if (auto frame = top_level_of(c, root, k.id)) lumox_frames.push_back(*frame);
    // A user's window: managed, shown, of a plain type and in no layer of
    // its own.
    auto users_window = [&](xcb_window_t frame) {
        if (std::find(lumox_frames.begin(), lumox_frames.end(), frame) != lumox_frames.end()) return false;
        const auto at = std::find(order.begin(), order.end(), frame);
        if (at == order.end() || !shown[static_cast<std::size_t>(at - order.begin())]) return false;
        const std::optional<xcb_window_t> client = client_in(c, frame, wm_state);
        if (!client) return false;
        const std::vector<std::uint32_t> types = xcb::read_u32_property(c, *client, net_type, XCB_ATOM_ATOM);
        // The first type listed is the one the client prefers; a window that names no type counts
        // as a plain one.
        if (!types.empty() && types[0] != normal && types[0] != dialog) return false;
        for (const std::uint32_t s : xcb::read_u32_property(c, *client, net_state, XCB_ATOM_ATOM))
            if (s == fullscreen || s == above || s == below) return false;
        return true;
    };
    for (const Kept& k : kept_) {
        if (!k.window || !k.window->isVisible()) continue;
        const std::optional<xcb_window_t> frame = top_level_of(c, root, k.id);
        if (!frame) continue;
        const auto at = std::find(order.begin(), order.end(), *frame);
        if (at == order.end()) continue;
        // With the order A, K, B from the bottom up, a K kept on top is misplaced if B is a user's
        // window, and a K kept at the bottom if A is one.
        const bool misplaced = k.on_top ? std::any_of(at + 1, order.end(), users_window)
                                        : std::any_of(order.begin(), at, users_window);
        if (!misplaced) continue;
        const RestackBound::Verdict verdict = bound_.ask(k.id);
        if (verdict == RestackBound::Verdict::left_alone) continue;
        if (verdict == RestackBound::Verdict::give_up) {
            log_line("[WINDOW] " + k.window->title().toStdString() +
                     (k.on_top ? " is left below: each time it was raised, a window was put above it again"
                               : " is left above: each time it was lowered, a window was put below it again"));
            continue;
        }
        // Asked of the manager (it redirects the request) as a raise or a
        // lower of the window itself.
        const std::uint32_t mode[] = {k.on_top ? std::uint32_t{XCB_STACK_MODE_ABOVE} : std::uint32_t{XCB_STACK_MODE_BELOW}};
        // No sibling is named, so this asks for the very top or bottom of the stack, not for a
        // place next to the window in the way.
        xcb_configure_window(c, k.id, XCB_CONFIG_WINDOW_STACK_MODE, mode);
        log_line("[WINDOW] " + k.window->title().toStdString() +
                 (k.on_top ? " raised again: the window manager put a window above it"
                           : " lowered again: the window manager put a window below it"));
        // The order this restack leaves may be undone before the next read
        // (another window raised back at once): the order read then equals
        // the one read now and must still be looked at.
        last_order_.clear();
    }
    xcb_flush(c);
}

}  // namespace lumox::platform
