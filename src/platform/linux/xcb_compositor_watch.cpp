/*
 * Tracks whether the screen's compositing-manager selection has an owner and tells listeners when
 * that changes. The first query or subscription starts the watch: it asks for XFixes selection
 * events, hooks into Qt's native event stream and reads the current owner once. From then on
 * nativeEventFilter keeps composited_ up to date and calls the listeners. Until a start succeeds,
 * composited_ keeps its initial true.
 */
#include "platform/linux/xcb_compositor_watch.h"

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/linux/xcb_common.h"
#include "util/log.h"

namespace lumox::platform {

XcbCompositorWatch::~XcbCompositorWatch() {
    // The filter is installed only when watching_ is set, and the application object may already
    // be gone at exit.
    if (watching_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XcbCompositorWatch::start() {
    if (started_) return watching_;
    xcb_connection_t* c = xcb::connection();
    if (!c) return false;  // not on X11 (yet): asked again later
    // Set before the extension check, so a server without XFixes is asked once and not at every
    // query; later calls return watching_, still false.
    started_ = true;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!ext || !ext->present) return false;
    // XFixes expects the client to state its version before other requests. The answer is not
    // used, only freed.
    if (xcb_xfixes_query_version_reply_t* v =
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr))
        std::free(v);
    // Extension event numbers are assigned by the server, so the filter compares against this
    // base.
    xfixes_event_base_ = ext->first_event;
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        char* host = nullptr;
        int display_number = 0;
        // A return of 0 means the name could not be parsed. For ":0.1" the screen is 1 and the
        // selection _NET_WM_CM_S1.
        if (xcb_parse_display(display, &host, &display_number, &screen) == 0) screen = 0;
        std::free(host);
    }
    selection_ = xcb::atom(c, ("_NET_WM_CM_S" + std::to_string(screen)).c_str());
    xcb_xfixes_select_selection_input(c, xcb::root_window(c), selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watching_ = true;
    // Read after the events were selected: a change before the read is seen by it, and one after
    // it arrives as an event.
    read_owner();
    log_line(std::string("[WINDOW] Compositing manager: ") + (composited_ ? "running" : "none"));
    return true;
}

void XcbCompositorWatch::read_owner() {
    xcb_connection_t* c = xcb::connection();
    if (!c) return;
    bool owned = false;
    if (xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr)) {
        owned = r->owner != XCB_NONE;
        std::free(r);
    }
    composited_ = owned;
}

bool XcbCompositorWatch::composited() {
    start();
    return composited_;
}

int XcbCompositorWatch::subscribe(std::function<void(bool)> on_change) {
    // Starting first means composited_ is already settled, so the listener hears only of later
    // changes and not of the present state.
    start();
    const int id = next_id_++;
    listeners_[id] = std::move(on_change);
    return id;
}

void XcbCompositorWatch::unsubscribe(int id) { listeners_.erase(id); }

bool XcbCompositorWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (!watching_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it off leaves the event number.
    if ((event->response_type & 0x7f) != xfixes_event_base_ + XCB_XFIXES_SELECTION_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    // The other two subtypes report that the owner's window or client is gone, so they count as no
    // compositor whatever the owner field says.
    const bool now = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_NONE;
    // A handover from one owner to another leaves the answer true and calls nobody.
    if (now != composited_) {
        composited_ = now;
        log_line(std::string("[WINDOW] Compositing manager ") + (now ? "started" : "gone") +
                 ": windows " + (now ? "blend with the desktop" : "take the shape of what they draw"));
        // A listener may unsubscribe while it runs.
        std::vector<std::function<void(bool)>> calls;
        for (const auto& [id, fn] : listeners_) calls.push_back(fn);
        for (const auto& fn : calls) fn(now);
    }
    return false;  // the toolkit follows the selection too
}

}  // namespace lumox::platform
