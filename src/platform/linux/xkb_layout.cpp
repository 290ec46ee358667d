/*
 * Keeps an xkbcommon keymap and the active group for one X connection and answers key lookups from
 * that copy. attach sets up the extension, the device and the context, subscribes to events and
 * then does the first read; take_event later refreshes the same members. The lookups read those
 * members without asking the server. Until a keymap was read, take_event reports no change and the
 * lookups come back empty. The connection is borrowed, while the keymap and context references are
 * dropped in the destructor.
 */
#include "platform/linux/xkb_layout.h"

#include <cstdlib>
#include <xcb/xcb.h>
// The word is a C++ keyword, which the C header uses as a plain member name; the define is dropped
// right after so that later headers get the keyword back.
#define explicit explicit_  // a member of that name in the XKB protocol header
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace lumox::platform {

XkbLayout::~XkbLayout() {
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
}

bool XkbLayout::attach(xcb_connection_t* c) {
    conn_ = c;
    std::uint8_t base_error = 0;
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &event_base_,
                                     &base_error))
        return false;
    device_ = xkb_x11_get_core_keyboard_device_id(c);
    if (device_ < 0) return false;
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context_) return false;
    // Group changes only (not every modifier press), and new keymaps.
    const std::uint16_t which = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    xcb_xkb_select_events_details_t details{};
    // The affect masks name the bits to change and the details give their new values, so equal
    // masks switch exactly these bits on.
    details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    const std::uint16_t map_parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                    XCB_XKB_MAP_PART_MODIFIER_MAP;
    xcb_xkb_select_events_aux(c, static_cast<xcb_xkb_device_spec_t>(device_), which, 0, 0, map_parts, map_parts,
                              &details);
    // Read after the selection: a change that falls between the two still arrives as an event
    // instead of being missed.
    read_keymap();
    read_group();
    return keymap_ != nullptr;
}

void XkbLayout::read_keymap() {
    xkb_keymap* fresh = xkb_x11_keymap_new_from_device(context_, conn_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!fresh) return;  // the previous one stays
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = fresh;
}

void XkbLayout::read_group() {
    xcb_xkb_get_state_reply_t* reply =
        xcb_xkb_get_state_reply(conn_, xcb_xkb_get_state(conn_, static_cast<xcb_xkb_device_spec_t>(device_)), nullptr);
    if (!reply) return;
    group_ = reply->group;
    // xcb hands the reply over as malloc memory that the caller has to free.
    std::free(reply);
}

XkbLayout::Change XkbLayout::take_event(const void* event) {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit marks an event sent by another client and is masked off first: with an event
    // base of 85, both 85 and 213 match.
    if (!keymap_ || (generic->response_type & 0x7f) != event_base_) return Change::none;
    // Every XKB event carries its kind in the second byte.
    const std::uint8_t kind = generic->pad0;
    if (kind == XCB_XKB_STATE_NOTIFY) {
        const auto* state = static_cast<const xcb_xkb_state_notify_event_t*>(event);
        // A group that read_group already picked up is not reported a second time.
        if (!(state->changed & XCB_XKB_STATE_PART_GROUP_STATE) || state->group == group_) return Change::none;
        group_ = state->group;
        return Change::group;
    }
    if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY) {
        read_keymap();
        // The group is read again too, since the active one may differ under the new keymap.
        read_group();
        return Change::keymap;
    }
    return Change::none;
}

// Callers check keymap_ first. With group 3 active, a key that has two groups answers 3 % 2 = 1; a
// key with none leaves early, which also keeps the modulo from dividing by zero.
std::uint32_t XkbLayout::layout_of(std::uint32_t keycode) const {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
    if (layouts == 0) return XKB_LAYOUT_INVALID;
    // A key with fewer groups than the active one wraps, as the server does.
    return group_ < layouts ? group_ : group_ % layouts;
}

std::vector<std::uint8_t> XkbLayout::keycodes_for(std::uint32_t keysym) const {
    std::vector<std::uint8_t> first_level, any_level;
    if (!keymap_) return {};
    // Capped at 255 because the codes are returned as eight-bit values.
    const xkb_keycode_t min = xkb_keymap_min_keycode(keymap_), max = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap_), 255);
    for (xkb_keycode_t code = min; code <= max; ++code) {
        const xkb_layout_index_t layout = layout_of(code);
        if (layout == XKB_LAYOUT_INVALID) continue;
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap_, code, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int n = xkb_keymap_key_get_syms_by_level(keymap_, code, layout, level, &syms);
            bool found = false;
            // One level can yield several keysyms at once; a match with one of them is enough.
            for (int i = 0; i < n; ++i) found = found || syms[i] == keysym;
            if (!found) continue;
            (level == 0 ? first_level : any_level).push_back(static_cast<std::uint8_t>(code));
            // Lists a key once, at its lowest matching level.
            break;
        }
    }
    return first_level.empty() ? any_level : first_level;
}

std::optional<std::uint32_t> XkbLayout::first_level_keysym(std::uint8_t keycode) const {
    if (!keymap_) return std::nullopt;
    const xkb_layout_index_t layout = layout_of(keycode);
    if (layout == XKB_LAYOUT_INVALID) return std::nullopt;
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms) < 1) return std::nullopt;
    return syms[0];
}

}  // namespace lumox::platform
