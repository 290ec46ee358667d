// Test-only stand-in for another program's keyboard use, and a probe of the
// grabs on the display.
//
//     lumox_x_keys hold MODS KEY   grabs the combination on the root window
//                                  (every Caps/Num Lock state), prints
//                                  "HELD" (or "REFUSED" and ends), then
//                                  "PRESSED" for each press, until killed
//     lumox_x_keys taken MODS KEY  prints "TAKEN" and exits 1 when another
//                                  client holds it, else "FREE", exit 0
//                                  ("NOKEY", exit 3: no key carries KEY)
//     lumox_x_keys map CODE KEY    puts the keysym on the key code
//                                  (a keyboard mapping change)
//     lumox_x_keys taken-code MODS CODE
//                                  as taken, for one key code
//     lumox_x_keys group N         locks the keyboard's layout group N
//                                  (0: the first layout), as a layout
//                                  switch does
//
// MODS: "ctrl+alt", "shift", "none" ...; KEY: a keysym name ("2", "F13").
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#define explicit explicit_  // a member of that name in the XKB protocol header
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint16_t parse_mods(const std::string& text) {
    std::uint16_t mask = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('+', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part == "ctrl") mask |= XCB_MOD_MASK_CONTROL;
        if (part == "alt") mask |= XCB_MOD_MASK_1;
        if (part == "shift") mask |= XCB_MOD_MASK_SHIFT;
        if (part == "super") mask |= XCB_MOD_MASK_4;
        start = end + 1;
    }
    return mask;
}

xcb_keysym_t parse_keysym(const char* name) {
    return xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE);
}

// Grabs every key code of the keysym with every lock state; true when the
// server accepted all.
bool grab_codes(xcb_connection_t* c, xcb_window_t root, std::uint16_t mods, const std::vector<xcb_keycode_t>& codes);

bool grab(xcb_connection_t* c, xcb_window_t root, xcb_key_symbols_t* syms, std::uint16_t mods,
          xcb_keysym_t keysym, std::vector<xcb_keycode_t>& codes) {
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(syms, keysym);
    if (!found) return false;
    for (xcb_keycode_t* k = found; *k != XCB_NO_SYMBOL; ++k) codes.push_back(*k);
    std::free(found);
    return grab_codes(c, root, mods, codes);
}

bool grab_codes(xcb_connection_t* c, xcb_window_t root, std::uint16_t mods, const std::vector<xcb_keycode_t>& codes) {
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t code : codes)
        for (const int lock : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)})
            cookies.push_back(xcb_grab_key_checked(c, 1, root, static_cast<std::uint16_t>(mods | lock), code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool ok = true;
    for (const xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* e = xcb_request_check(c, cookie)) {
            ok = false;
            std::free(e);
        }
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: lumox_x_keys hold|taken MODS KEY | taken-code MODS CODE | map CODE KEY | group N\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_key_symbols_t* syms = xcb_key_symbols_alloc(c);

    if (command == "group") {
        xcb_xkb_use_extension_reply_t* xkb = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
        if (!xkb || !xkb->supported) return 1;
        std::free(xkb);
        xcb_xkb_latch_lock_state(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<std::uint8_t>(std::atoi(argv[2])),
                                 0, 0, 0);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        std::printf("LOCKED\n");
        return 0;
    }
    if (argc != 4) return usage();
    if (command == "taken-code") {
        const std::vector<xcb_keycode_t> codes{static_cast<xcb_keycode_t>(std::atoi(argv[3]))};
        const bool free = grab_codes(c, root, parse_mods(argv[2]), codes);
        std::printf(free ? "FREE\n" : "TAKEN\n");
        return free ? 0 : 1;
    }
    if (command == "map") {
        const auto code = static_cast<xcb_keycode_t>(std::atoi(argv[2]));
        const xcb_keysym_t keysym = parse_keysym(argv[3]);
        xcb_get_keyboard_mapping_reply_t* current =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
        if (!current) return 1;
        std::vector<xcb_keysym_t> row(current->keysyms_per_keycode, keysym);
        std::free(current);
        xcb_change_keyboard_mapping(c, 1, code, static_cast<std::uint8_t>(row.size()), row.data());
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        std::printf("MAPPED\n");
        return 0;
    }

    const std::uint16_t mods = parse_mods(argv[2]);
    const xcb_keysym_t keysym = parse_keysym(argv[3]);
    std::vector<xcb_keycode_t> codes;
    const bool held = grab(c, root, syms, mods, keysym, codes);
    if (codes.empty()) {
        std::printf("NOKEY\n");
        return 3;
    }
    if (command == "taken") {
        std::printf(held ? "FREE\n" : "TAKEN\n");
        return held ? 0 : 1;
    }
    if (command != "hold") return usage();
    std::printf(held ? "HELD\n" : "REFUSED\n");
    std::fflush(stdout);
    if (!held) return 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            std::printf("PRESSED\n");
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
