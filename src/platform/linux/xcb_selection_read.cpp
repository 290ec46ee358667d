/*
 * Reads one X selection into memory over a connection of its own, blocking the caller until the
 * data is there or a wait runs out. read_selection makes a hidden window, asks the selection's
 * owner to write the converted data to a property on it, and waits for the notice. A small value
 * is then taken in one go, a large one piece by piece through INCR. Sizes are asked for before the
 * data is fetched, so the byte limit holds before a transfer. Failures return an empty list with a
 * message.
 */
#include "platform/linux/xcb_selection_read.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/linux/x_display.h"

namespace lumox::platform {

// The steps of one read (named apart: files of this folder share one
// translation unit in unity builds).
namespace selection_read_steps {

using Clock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XReply = std::unique_ptr<T, FreeReply>;

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    XReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event that `wanted` holds for, waiting until the deadline; the
// others are dropped. Null at the deadline or when the connection broke.
template <class Wanted>
XReply<xcb_generic_event_t> next_event(xcb_connection_t* c, Clock::time_point deadline, Wanted wanted) {
    // Polling for events does not send buffered requests, so without this the owner might never be
    // asked.
    xcb_flush(c);
    for (;;) {
        // Queued events go first: waiting for an earlier reply may already have read them off the
        // socket, and poll() would then sleep although they are here.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            XReply<xcb_generic_event_t> event(e);
            if (wanted(event.get())) return event;
        }
        if (xcb_connection_has_error(c)) return nullptr;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

// A window property's type and size in bytes, read without its value.
struct PropertySize {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::size_t bytes = 0;
};

PropertySize property_size(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    // A requested length of 0 makes bytes_after the full size; a missing property gives type NONE
    // and 0 bytes.
    XReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    if (!r) return {};
    return {r->type, r->bytes_after};
}

// Appends the property's value (of `bytes` bytes) to out and deletes it.
void take_property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, std::size_t bytes, QByteArray& out) {
    // Lengths are asked for in 4-byte units, rounded up: 5 bytes need 2. The server deletes the
    // property only when nothing of it is left unread.
    const auto words = static_cast<std::uint32_t>((bytes + 3) / 4);
    XReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 1, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
    if (!r) return;
    const int length = xcb_get_property_value_length(r.get());
    if (length > 0) out.append(static_cast<const char*>(xcb_get_property_value(r.get())), length);
}

std::string too_large(std::size_t max_bytes) {
    return "the dropped list is over " + std::to_string(max_bytes >> 20) + " MiB";
}

std::string no_answer(std::chrono::milliseconds wait) {
    const auto ms = wait.count();
    // 2000 ms reads "2 s", 1500 ms stays "1500 ms".
    return "the drag source did not answer within " +
           (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms");
}

struct Connection {
    xcb_connection_t* c = connect_to_display();
    // Closing the connection also destroys the window made on it, so the early returns need no
    // cleanup.
    ~Connection() {
        if (c) xcb_disconnect(c);
    }
};

}  // namespace selection_read_steps

DropReading read_selection(const SelectionAsk& ask) {
    using namespace selection_read_steps;
    Connection connection;
    xcb_connection_t* c = connection.c;
    if (!c) return {{}, "no connection to the X display"};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    // Selected before the conversion is asked for, since INCR pieces are announced by property
    // changes alone.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t selection = intern(c, ask.selection);
    const xcb_atom_t target = intern(c, ask.target);
    const xcb_atom_t incr = intern(c, "INCR");
    const xcb_atom_t property = intern(c, "LUMOX_SELECTION");
    xcb_convert_selection(c, w, selection, target, property, ask.time);

    XReply<xcb_generic_event_t> event = next_event(c, Clock::now() + ask.step_wait, [&](xcb_generic_event_t* e) {
        // The owner's notice comes through SendEvent, which sets the top bit of the type; the mask
        // removes it.
        return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<xcb_selection_notify_event_t*>(e)->requestor == w;
    });
    if (!event) return {{}, no_answer(ask.step_wait)};
    if (reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property == XCB_ATOM_NONE)
        return {{}, "the drag source gave no file list"};

    DropReading reading;
    const PropertySize first = property_size(c, w, property);
    if (first.type != incr) {
        if (first.bytes > ask.max_bytes) return {{}, too_large(ask.max_bytes)};
        take_property(c, w, property, first.bytes, reading.uri_list);
        return reading;
    }
    // INCR: the owner announces a lower bound of the size, then writes each
    // piece once the last one was deleted, ending with an empty one.
    QByteArray announced;
    // Deleting the announcement is what tells the owner to start sending.
    take_property(c, w, property, 4, announced);
    if (announced.size() == 4) {
        std::uint32_t lower_bound = 0;
        std::memcpy(&lower_bound, announced.constData(), 4);
        if (lower_bound > ask.max_bytes) return {{}, too_large(ask.max_bytes)};
    }
    for (;;) {
        // The deadline is renewed for each piece, so step_wait limits one silence, not the whole
        // transfer.
        event = next_event(c, Clock::now() + ask.step_wait, [&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            // Our own deletions raise this event too, with another state, and must not count as
            // pieces.
            return p->window == w && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!event) return {{}, no_answer(ask.step_wait)};
        const PropertySize piece = property_size(c, w, property);
        if (piece.bytes == 0) {
            xcb_delete_property(c, w, property);
            xcb_flush(c);
            return reading;
        }
        // Checked against the running total, as the announced size is only a lower bound: with a
        // limit of 10 bytes, 8 held and 3 arriving are refused.
        if (static_cast<std::size_t>(reading.uri_list.size()) + piece.bytes > ask.max_bytes)
            return {{}, too_large(ask.max_bytes)};
        take_property(c, w, property, piece.bytes, reading.uri_list);
    }
}

}  // namespace lumox::platform
