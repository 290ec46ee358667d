/*
 * Tells whether caps lock is on from the X server's locked modifiers. is_on() takes the mutex,
 * connects if needed, and answers from on_ while a notifier keeps it fresh; otherwise it asks the
 * server. The notifier's handler takes the same mutex and runs read_events(), which updates on_.
 * connect() has to succeed before watch() or a query, since both use conn_.
 */
#include "platform/linux/linux_caps_lock.h"

#include <xcb/xcb.h>
// xkb.h names a struct member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "platform/linux/x_display.h"

namespace lumox::platform {

LinuxCapsLock::LinuxCapsLock(std::string display) : display_(std::move(display)) {}

LinuxCapsLock::~LinuxCapsLock() { disconnect(); }

// The notifier is switched off before the socket it follows is closed, and on_ is cleared so that
// no old state outlives its connection.
void LinuxCapsLock::disconnect() {
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    on_.reset();
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
}

bool LinuxCapsLock::connect() {
    if (conn_ && !xcb_connection_has_error(conn_)) return true;
    disconnect();
    conn_ = display_.empty() ? connect_to_display() : connect_to_display(display_.c_str());
    if (!conn_) return false;
    // The X server refuses other XKB requests from a client that has not sent UseExtension first.
    std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> use(
        xcb_xkb_use_extension_reply(conn_, xcb_xkb_use_extension(conn_, XCB_XKB_MAJOR_VERSION,
                                                                XCB_XKB_MINOR_VERSION),
                                    nullptr),
        &std::free);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_xkb_id);
    if (!use || !use->supported || !ext || !ext->present) {
        disconnect();
        return false;
    }
    // The server assigns event codes at run time. All XKB events share this one code; xkbType
    // tells them apart.
    xkb_event_ = ext->first_event;
    return true;
}

bool LinuxCapsLock::watch() {
    if (notifier_) return true;
    QCoreApplication* app = QCoreApplication::instance();
    // A socket notifier needs the event loop of its own thread. On false, is_on() still answers
    // from the server's reply.
    if (!app || QThread::currentThread() != app->thread()) return false;
    xcb_xkb_select_events_details_t details{};
    details.affectState = XCB_XKB_STATE_PART_MODIFIER_LOCK;
    details.stateDetails = XCB_XKB_STATE_PART_MODIFIER_LOCK;
    const xcb_void_cookie_t select = xcb_xkb_select_events_aux_checked(
        conn_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0, &details);
    if (xcb_generic_error_t* error = xcb_request_check(conn_, select)) {
        std::free(error);
        return false;
    }
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(conn_), QSocketNotifier::Read);
    // Called from the event loop, not from is_on(), so it must take the lock itself.
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
        std::lock_guard lock(mutex_);
        read_events();
    });
    return true;
}

void LinuxCapsLock::read_events() {
    if (!conn_) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
        // The top bit only marks events sent by another client.
        if ((event->response_type & 0x7f) == xkb_event_) {
            const auto* notify = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
            // Lock is bit 2: lockedMods 0x12 (Lock and Mod2) gives true, 0x10 gives false.
            if (notify->xkbType == XCB_XKB_STATE_NOTIFY) on_ = (notify->lockedMods & XCB_MOD_MASK_LOCK) != 0;
        }
        std::free(event);
    }
    // The server went away: the next read connects anew.
    if (xcb_connection_has_error(conn_) && notifier_) {
        // This may run inside the notifier's own signal, hence the deferred deletion.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
        on_.reset();
    }
}

std::optional<bool> LinuxCapsLock::is_on() {
    std::lock_guard lock(mutex_);
    if (!connect()) return std::nullopt;
    if (notifier_ && on_) return on_;
    // Watched before asking: a change after the answer is told.
    const bool watched = watch();
    std::unique_ptr<xcb_xkb_get_state_reply_t, decltype(&std::free)> state(
        xcb_xkb_get_state_reply(conn_, xcb_xkb_get_state(conn_, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    if (!state) return std::nullopt;
    const bool on = (state->lockedMods & XCB_MOD_MASK_LOCK) != 0;
    if (!watched) return on;
    // Stored before read_events(), so that waiting notifications have the last word.
    on_ = on;
    // Notifications read from the socket with the answer wake no notifier.
    read_events();
    return on_;
}

}  // namespace lumox::platform
