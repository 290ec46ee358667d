/*
 * Takes drops on registered windows out of Qt's hands and answers the drag source itself. The
 * application's native filter catches the drop message and rewrites it as a leave, so that Qt
 * closes its drag, and the window's event filter swallows the resulting leave. The dropped list is
 * read on a worker thread and handed back to the UI thread, where the handler judges it and finish
 * reports to the source. One drop is read at a time.
 */
#include "platform/linux/xdnd_drops.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <xcb/xcb.h>

#include "platform/linux/xcb_common.h"
#include "platform/linux/xcb_selection_read.h"
#include "util/post_to_ui.h"
#include "util/spawn.h"

namespace lumox::platform {

XdndDrops::XdndDrops(std::chrono::milliseconds step_wait) : step_wait_(step_wait) {}

XdndDrops::~XdndDrops() {
    if (filtering_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XdndDrops::take_drops(QWindow* window, DropHandler handler) {
    xcb_connection_t* c = xcb::connection();
    if (!c || !window || !QCoreApplication::instance()) return false;
    if (!filtering_) {
        drop_atom_ = xcb::atom(c, "XdndDrop");
        leave_atom_ = xcb::atom(c, "XdndLeave");
        finished_atom_ = xcb::atom(c, "XdndFinished");
        copy_atom_ = xcb::atom(c, "XdndActionCopy");
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
    }
    // Installed after the window's own drop filter, so it sees the leave first.
    window->installEventFilter(this);
    // Keyed by the X window id, which is what the drop message carries. A second call for the same
    // window replaces its handler.
    targets_[static_cast<std::uint32_t>(window->winId())] = {window, std::move(handler)};
    return true;
}

bool XdndDrops::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
    if (m->format != 32 || m->type != drop_atom_) return false;
    const auto it = targets_.find(m->window);
    if (it == targets_.end() || !it->second.window) return false;
    // Qt ends its drag as for one that left; the window does not see that leave.
    m->type = leave_atom_;
    leave_kept_from_ = it->second.window;
    // Runs from the event loop, after this message is done with: if no leave was delivered for it,
    // a later genuine one still reaches the window.
    QMetaObject::invokeMethod(this, [this] { leave_kept_from_ = nullptr; }, Qt::QueuedConnection);
    // In an XdndDrop message word 0 is the source window and word 2 the timestamp to request the
    // selection with.
    dropped(it->first, it->second, m->data.data32[0], m->data.data32[2]);
    // Qt must still receive the rewritten message; returning true would withhold it.
    return false;
}

bool XdndDrops::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::DragLeave || !leave_kept_from_ || watched != leave_kept_from_) return false;
    leave_kept_from_ = nullptr;
    return true;
}

void XdndDrops::dropped(std::uint32_t window_id, Target& target, std::uint32_t source, std::uint32_t time) {
    if (!target.handler.dropped || !target.handler.dropped()) {
        // A refused drop is answered as well, since the source waits for XdndFinished.
        finish(window_id, source, false);
        return;
    }
    if (reading_) {
        const bool taken = target.handler.read && target.handler.read({{}, "another drop is still being read"});
        finish(window_id, source, taken);
        return;
    }
    reading_ = true;
    const SelectionAsk ask{"XdndSelection", "text/uri-list", time, kMaxDropListBytes, step_wait_};
    // The worker gets copies and the window's id, not the Target, whose entry is looked up again
    // afterwards. self is tested only back on the UI thread.
    spawn_detached([ask, window_id, source, self = QPointer<XdndDrops>(this)] {
        DropReading reading = read_selection(ask);
        post_to_ui([self, window_id, source, reading = std::move(reading)] {
            if (!self) return;
            self->reading_ = false;
            const auto it = self->targets_.find(window_id);
            const bool taken = it != self->targets_.end() && it->second.handler.read && it->second.handler.read(reading);
            self->finish(window_id, source, taken);
        });
    });
}

void XdndDrops::finish(std::uint32_t window_id, std::uint32_t source, bool accepted) {
    xcb_connection_t* c = xcb::connection();
    if (!c) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = source;
    m.type = finished_atom_;
    m.data.data32[0] = window_id;
    // Bit 0 says whether the drop was accepted; a refusal goes with the action None.
    m.data.data32[1] = accepted ? 1 : 0;
    m.data.data32[2] = accepted ? copy_atom_ : std::uint32_t{XCB_ATOM_NONE};
    xcb_send_event(c, 0, source, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

}  // namespace lumox::platform
