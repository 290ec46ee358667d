// Test-only XDND drag source spoken straight over X11, able to misbehave as
// a hostile or broken program would, while it pings the target's UI thread.
//
//     lumox_xdnd_source WINDOW X Y MODE [FILE...]
//
// Offers text/uri-list to the window WINDOW (its id, decimal or 0x hex) at root point X, Y:
// XdndEnter, XdndPosition (printing "status: accepted" or "status: refused"),
// then XdndDrop. What it does when the list is asked for is MODE:
//     answer   gives the files' list
//     stall    never answers
//     huge:N   gives a list of N bytes in pieces (INCR), announcing N
//     sly:N    the same, announcing 1 byte
// MODE may be led by "linger:MS:": the drag rests on the target for MS ms
// after its first status (pinging on) before it drops.
// From the start it sends the target _NET_WM_PING every 100 ms. When the
// target's XdndFinished arrives it prints
//     finished: accepted copy | finished: refused
//     requests: R                  (how often the list was asked for)
//     pings: A of S answered while dropping, longest L ms, D ms while dropping
// (A of the S pings sent after the drop were answered before the finish; the
// longest wait for an answer of all pings, and of those sent after the drop).
// and ends; without an XdndFinished within 60 s it prints "no finish".
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t* c = nullptr;

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

void send_message(xcb_window_t to, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = to;
    m.type = type;
    std::copy(data.begin(), data.end(), m.data.data32);
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

// An INCR transfer under way: the requestor's property gets the next piece
// each time the requestor deletes it.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    std::size_t left;
    bool done = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: lumox_xdnd_source WINDOW X Y MODE [FILE...]\n");
        return 2;
    }
    const xcb_window_t target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    std::string mode = argv[4];
    long linger_ms = 0;
    if (mode.rfind("linger:", 0) == 0) {
        const std::size_t end = mode.find(':', 7);
        linger_ms = std::strtol(mode.c_str() + 7, nullptr, 10);
        mode = end == std::string::npos ? std::string() : mode.substr(end + 1);
    }
    std::string list;
    for (int i = 5; i < argc; ++i) list += std::string("file://") + argv[i] + "\r\n";
    std::size_t huge = 0;
    bool announce_truly = true;
    if (mode.rfind("huge:", 0) == 0) huge = std::strtoull(mode.c_str() + 5, nullptr, 10);
    if (mode.rfind("sly:", 0) == 0) huge = std::strtoull(mode.c_str() + 4, nullptr, 10), announce_truly = false;

    int screen_number = 0;
    c = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    // Qt sends a ping's answer to the root with the mask of StructureNotify.
    const uint32_t root_mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &root_mask);
    const xcb_window_t self = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, self, root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);

    const xcb_atom_t selection = atom("XdndSelection"), uri_list = atom("text/uri-list"), incr = atom("INCR");
    const xcb_atom_t enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus");
    const xcb_atom_t drop = atom("XdndDrop"), finished = atom("XdndFinished"), copy = atom("XdndActionCopy");
    const xcb_atom_t protocols = atom("WM_PROTOCOLS"), ping = atom("_NET_WM_PING");
    xcb_set_selection_owner(c, self, selection, XCB_CURRENT_TIME);

    send_message(target, enter, {self, 5u << 24, uri_list, XCB_ATOM_NONE, XCB_ATOM_NONE});
    send_message(target, position, {self, 0, (uint32_t(x) << 16) | uint32_t(y), XCB_CURRENT_TIME, copy});

    std::map<uint32_t, Clock::time_point> pings_out;
    uint32_t next_ping = 1, first_ping_after_drop = 0;
    int pings_sent = 0, pings_answered = 0;
    long longest_ms = 0, longest_dropping_ms = 0;
    Clock::time_point next_ping_at = Clock::now();
    int requests = 0;
    std::vector<Transfer> transfers;
    bool dropped = false;
    std::optional<Clock::time_point> drop_at;
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);

    while (Clock::now() < give_up) {
        if (drop_at && Clock::now() >= *drop_at && !dropped) {
            send_message(target, drop, {self, 0, XCB_CURRENT_TIME, 0, 0});
            dropped = true;
            first_ping_after_drop = next_ping;
        }
        if (Clock::now() >= next_ping_at) {
            pings_out[next_ping] = Clock::now();
            send_message(target, protocols, {ping, next_ping++, target, 0, 0});
            if (first_ping_after_drop) ++pings_sent;
            next_ping_at += std::chrono::milliseconds(100);
        }
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c)) return 1;
            const Clock::time_point wake = drop_at && !dropped ? std::min(next_ping_at, *drop_at) : next_ping_at;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::max<long>(0, wait.count())));
            continue;
        }
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == protocols && m->window == root && m->data.data32[0] == ping) {
                const auto it = pings_out.find(m->data.data32[1]);
                if (it != pings_out.end()) {
                    const long ms = static_cast<long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - it->second).count());
                    longest_ms = std::max(longest_ms, ms);
                    if (first_ping_after_drop && it->first >= first_ping_after_drop) {
                        ++pings_answered;
                        longest_dropping_ms = std::max(longest_dropping_ms, ms);
                    }
                    pings_out.erase(it);
                }
            } else if (m->type == status && !dropped && !drop_at) {
                std::printf("status: %s\n", (m->data.data32[1] & 1) ? "accepted" : "refused");
                std::fflush(stdout);
                drop_at = Clock::now() + std::chrono::milliseconds(linger_ms);
            } else if (m->type == finished) {
                const bool accepted = m->data.data32[1] & 1;
                for (const auto& [id, sent] : pings_out) {  // still waiting for an answer
                    const long ms = static_cast<long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
                    longest_ms = std::max(longest_ms, ms);
                    if (first_ping_after_drop && id >= first_ping_after_drop)
                        longest_dropping_ms = std::max(longest_dropping_ms, ms);
                }
                std::printf("finished: %s\n", !accepted ? "refused" : m->data.data32[2] == copy ? "accepted copy"
                                                                                                 : "accepted other");
                std::printf("requests: %d\n", requests);
                std::printf("pings: %d of %d answered while dropping, longest %ld ms, %ld ms while dropping\n",
                            pings_answered, pings_sent, longest_ms, longest_dropping_ms);
                std::fflush(stdout);
                std::free(e);
                xcb_disconnect(c);
                return 0;
            }
        } else if (kind == XCB_SELECTION_REQUEST) {
            const auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
            ++requests;
            xcb_selection_notify_event_t n{};
            n.response_type = XCB_SELECTION_NOTIFY;
            n.time = r->time;
            n.requestor = r->requestor;
            n.selection = r->selection;
            n.target = r->target;
            n.property = r->target == uri_list ? r->property : xcb_atom_t{XCB_ATOM_NONE};
            if (mode == "stall") {
                std::free(e);
                continue;
            }
            if (n.property != XCB_ATOM_NONE && huge) {
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, r->requestor, XCB_CW_EVENT_MASK, &mask);
                const uint32_t announced = announce_truly ? static_cast<uint32_t>(std::min<std::size_t>(huge, 0xffffffffu)) : 1;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, r->property, incr, 32, 1, &announced);
                transfers.push_back({r->requestor, r->property, huge});
            } else if (n.property != XCB_ATOM_NONE) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, r->property, uri_list, 8,
                                    static_cast<uint32_t>(list.size()), list.data());
            }
            xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
            xcb_flush(c);
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            for (Transfer& t : transfers) {
                if (t.done || p->window != t.requestor || p->atom != t.property || p->state != XCB_PROPERTY_DELETE)
                    continue;
                // The next piece: lines of one long made-up path each.
                static const std::string piece = [] {
                    std::string s;
                    while (s.size() < 65536 - 300) s += "file:///tmp/" + std::string(200, 'x') + "\r\n";
                    return s;
                }();
                const std::size_t n = std::min(piece.size(), t.left);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, uri_list, 8,
                                    static_cast<uint32_t>(n), piece.data());
                t.left -= n;
                t.done = n == 0;
                xcb_flush(c);
            }
        }
        std::free(e);
    }
    std::printf("no finish\nrequests: %d\npings: %d of %d answered while dropping, longest %ld ms, %ld ms while "
                "dropping\n", requests, pings_answered, pings_sent, longest_ms, longest_dropping_ms);
    return 1;
}
