/*
 * Holds system-wide shortcuts as key grabs on the root window, over an X connection of its own.
 * replace_all stores the wanted grabs, connects when needed and turns each chord into key codes
 * and a modifier mask; what the server grants lands in held_. A socket notifier then leads to
 * drain_events, which matches key presses against held_ and passes their ids to on_pressed_.
 * wanted_ outlives a keyboard change, so the same chords can be grabbed again on the new key
 * codes, while refused_ keeps out ids the server turned down until the next replace_all or
 * release_all.
 */
#include "platform/linux/xcb_global_hotkeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/linux/x11_keys.h"
#include "platform/linux/x_display.h"
#include "platform/window_activation.h"
#include "util/log.h"

namespace lumox::platform {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of a malloc'd xcb reply, event or error. A null pointer is fine and tests false,
// which the callers use to detect a missing answer.
template <class T>
Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace

XcbGlobalHotkeys::~XcbGlobalHotkeys() { disconnect(); }

// The notifier goes first, while its descriptor is still open, and the symbol table before the
// connection it was made from. held_ is only cleared, since the server drops a client's grabs when
// its connection closes. Members are reset as they are released, so a second call does nothing.
void XcbGlobalHotkeys::disconnect() {
    notifier_.reset();
    layout_.reset();
    if (syms_) xcb_key_symbols_free(syms_);
    syms_ = nullptr;
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
    held_.clear();
}

bool XcbGlobalHotkeys::connect() {
    // A connection in error never recovers in xcb, so it is torn down and replaced.
    if (conn_ && !xcb_connection_has_error(conn_)) return true;
    disconnect();
    conn_ = connect_to_display();
    if (!conn_) return false;
    const xcb_setup_t* setup = xcb_get_setup(conn_);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) {
        disconnect();
        return false;
    }
    root_ = screens.data->root;
    syms_ = xcb_key_symbols_alloc(conn_);
    layout_ = std::make_unique<XkbLayout>();
    // A null layout_ is the sign for keycodes_for and unshifted_key to use syms_ instead.
    if (!layout_->attach(conn_)) layout_.reset();  // the core mapping's first group then
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(conn_), QSocketNotifier::Read);
    // The notifier is also the context object, so the lambda cannot run once disconnect has
    // destroyed it.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain_events(); });
    return syms_ != nullptr;
}

void XcbGlobalHotkeys::set_on_pressed(PressedFn on_pressed) { on_pressed_ = std::move(on_pressed); }

// Which of Mod1..Mod5 carry Alt, the Windows key and Num Lock on this
// keyboard; the usual places when the mapping does not say.
void XcbGlobalHotkeys::read_masks() {
    masks_ = {};
    auto reply = own(xcb_get_modifier_mapping_reply(conn_, xcb_get_modifier_mapping(conn_), nullptr));
    if (reply) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int per = reply->keycodes_per_modifier;
        // Rows 0 to 2 of the mapping are Shift, Lock and Control, whose masks are fixed. Row 3 is
        // Mod1, with mask 1 << 3 = 8.
        for (int mod = 3; mod < 8; ++mod) {  // Mod1 .. Mod5
            const auto mask = static_cast<std::uint16_t>(1u << mod);
            for (int i = 0; i < per; ++i) {
                // The mapping is one flat array with `per` codes to a row: with 4 per row, entry 1
                // of Mod1 is at 3 * 4 + 1 = 13. Unused places hold 0.
                const xcb_keycode_t code = codes[mod * per + i];
                if (!code) continue;
                for (int col = 0; col < 4; ++col) {
                    const xcb_keysym_t sym = xcb_key_symbols_get_keysym(syms_, code, col);
                    // The first modifier that carries the key wins; later ones do not replace it.
                    if (sym == XKB_KEY_Num_Lock && !masks_.num_lock) masks_.num_lock = mask;
                    if ((sym == XKB_KEY_Alt_L || sym == XKB_KEY_Alt_R) && !masks_.alt) masks_.alt = mask;
                    if ((sym == XKB_KEY_Super_L || sym == XKB_KEY_Super_R) && !masks_.win) masks_.win = mask;
                }
            }
        }
    }
    if (!masks_.alt) masks_.alt = XCB_MOD_MASK_1;
    if (!masks_.win) masks_.win = XCB_MOD_MASK_4;
    if (!masks_.num_lock) masks_.num_lock = XCB_MOD_MASK_2;
}

// A grab matches the exact modifier state, so a chord grabbed without the lock bits would go
// silent while Caps Lock or Num Lock is on. Each chord is therefore grabbed and released in all
// four combinations.
std::vector<std::uint16_t> XcbGlobalHotkeys::lock_variants() const {
    const std::uint16_t caps = XCB_MOD_MASK_LOCK;
    const std::uint16_t num = masks_.num_lock;
    return {0, caps, num, static_cast<std::uint16_t>(caps | num)};
}

// The key codes whose first level carries the keysym; when none does, every
// key code that carries it at all.
std::vector<std::uint8_t> XcbGlobalHotkeys::keycodes_for(std::uint32_t keysym) {
    if (layout_) return layout_->keycodes_for(keysym);
    std::vector<std::uint8_t> first_level, anywhere;
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(syms_, keysym),
                                                                &std::free);
    if (!codes) return {};
    // The list ends with XCB_NO_SYMBOL and has no length of its own.
    for (const xcb_keycode_t* c = codes.get(); *c != XCB_NO_SYMBOL; ++c) {
        anywhere.push_back(*c);
        if (xcb_key_symbols_get_keysym(syms_, *c, 0) == keysym) first_level.push_back(*c);
    }
    return first_level.empty() ? anywhere : first_level;
}

// Grabs each wanted chord that is not refused and appends the successes to held_. It expects held_
// to be empty, so callers run ungrab_held first. That order also matters because read_masks may
// change masks_.num_lock, and the old grabs can only be released with the lock variants they were
// made with.
void XcbGlobalHotkeys::grab_wanted() {
    read_masks();
    const std::vector<std::uint16_t> variants = lock_variants();
    struct Attempt {
        int id = 0;
        std::vector<Held> keys;
        std::vector<xcb_void_cookie_t> cookies;
    };
    std::vector<Attempt> attempts;
    auto taken = [&](std::uint8_t keycode, std::uint16_t mask) {
        for (const Attempt& a : attempts)
            for (const Held& h : a.keys)
                if (h.keycode == keycode && h.mask == mask) return true;
        return false;
    };
    for (const HotkeyGrab& grab : wanted_) {
        // A refused id is not tried again after a keyboard change, only after replace_all has
        // cleared the list.
        if (std::find(refused_.begin(), refused_.end(), grab.id) != refused_.end()) continue;
        const auto keysym = keysym_for_key(grab.chord.key);
        if (!keysym) continue;
        std::uint16_t mask = 0;
        if (grab.chord.modifiers & kModShift) mask |= XCB_MOD_MASK_SHIFT;
        if (grab.chord.modifiers & kModControl) mask |= XCB_MOD_MASK_CONTROL;
        if (grab.chord.modifiers & kModAlt) mask |= masks_.alt;
        if (grab.chord.modifiers & kModWin) mask |= masks_.win;
        Attempt attempt;
        attempt.id = grab.id;
        for (const std::uint8_t keycode : keycodes_for(*keysym)) {
            // A second grab of ours would replace the first: the earlier id
            // keeps the combination.
            if (taken(keycode, mask)) continue;
            attempt.keys.push_back({grab.id, keycode, mask});
            // The cookies are collected and not checked here, so the requests go out together
            // instead of waiting for the server one by one.
            for (const std::uint16_t lock : variants)
                attempt.cookies.push_back(xcb_grab_key_checked(conn_, 1, root_, mask | lock, keycode,
                                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
        // An id whose keysym is on no key, or whose combinations are all taken, is dropped here
        // without being marked refused, so a later keyboard change can still bring it in.
        if (!attempt.keys.empty()) attempts.push_back(std::move(attempt));
    }
    // One round trip answers every grab: another client's grab of the same
    // combination comes back as an access error.
    for (Attempt& attempt : attempts) {
        // An id is held whole or not at all: with two key codes and four lock variants, one error
        // among the eight grabs gives up all of them. The loop does not stop at the first error,
        // so every cookie is settled.
        bool refused = false;
        for (const xcb_void_cookie_t cookie : attempt.cookies)
            if (auto error = own(xcb_request_check(conn_, cookie))) refused = true;
        if (refused) {
            for (const Held& h : attempt.keys)
                for (const std::uint16_t lock : variants)
                    xcb_ungrab_key(conn_, h.keycode, root_, static_cast<std::uint16_t>(h.mask | lock));
            refused_.push_back(attempt.id);
            continue;
        }
        held_.insert(held_.end(), attempt.keys.begin(), attempt.keys.end());
    }
    xcb_flush(conn_);
}

void XcbGlobalHotkeys::ungrab_held() {
    // Uses masks_ as they were when the grabs were made, so it must run before read_masks.
    const std::vector<std::uint16_t> variants = lock_variants();
    for (const Held& h : held_)
        for (const std::uint16_t lock : variants)
            xcb_ungrab_key(conn_, h.keycode, root_, static_cast<std::uint16_t>(h.mask | lock));
    held_.clear();
}

std::vector<int> XcbGlobalHotkeys::replace_all(const std::vector<HotkeyGrab>& grabs) {
    wanted_ = grabs;
    refused_.clear();
    if (!connect()) return {};
    ungrab_held();
    grab_wanted();
    // The round trips may have queued events that the socket no longer
    // announces.
    schedule_drain();
    std::vector<int> ids;
    // An id can hold several key codes but is reported once. Wanted ids missing from the result
    // are not held.
    for (const Held& h : held_)
        if (std::find(ids.begin(), ids.end(), h.id) == ids.end()) ids.push_back(h.id);
    return ids;
}

void XcbGlobalHotkeys::release_all() {
    wanted_.clear();
    refused_.clear();
    // Without a working connection there are no grabs left to release, and none is opened just for
    // that.
    if (!conn_ || xcb_connection_has_error(conn_)) return;
    ungrab_held();
    // A round trip: the server has let go before the caller goes on.
    (void)own(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
    schedule_drain();
}

std::optional<std::uint32_t> XcbGlobalHotkeys::unshifted_key(std::uint32_t native_code) {
    // X key codes fit in 8 bits, so the check must come before the casts below, which would turn
    // 300 into 44.
    if (native_code > 255 || !connect()) return std::nullopt;
    if (layout_) {
        const auto sym = layout_->first_level_keysym(static_cast<std::uint8_t>(native_code));
        return sym ? key_for_keysym(*sym) : std::nullopt;
    }
    return key_for_keysym(xcb_key_symbols_get_keysym(syms_, static_cast<xcb_keycode_t>(native_code), 0));
}

void XcbGlobalHotkeys::schedule_drain() {
    // Queued, so the callbacks run from the event loop after the caller has returned, and are
    // dropped if the notifier is destroyed first.
    if (notifier_) QMetaObject::invokeMethod(notifier_.get(), [this] { drain_events(); }, Qt::QueuedConnection);
}

void XcbGlobalHotkeys::drain_events() {
    if (!conn_) return;
    bool mapping_changed = false;
    bool group_changed = false;
    // Presses are gathered first and delivered at the end, since a callback may call back into
    // this class and change held_ or the connection while they are being matched.
    std::vector<std::pair<int, std::uint32_t>> pressed;  // id, server time
    while (auto event = own(xcb_poll_for_event(conn_))) {
        if (layout_) {
            const XkbLayout::Change change = layout_->take_event(event.get());
            if (change == XkbLayout::Change::group) group_changed = true;
            if (change == XkbLayout::Change::keymap) mapping_changed = true;
            if (change != XkbLayout::Change::none) continue;
        }
        switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            // Keeps only the modifiers a chord can name. Control with Num Lock on Mod2 arrives as
            // 0x14; masking leaves 0x04, the value stored in held_.
            const std::uint16_t mask =
                key->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | masks_.alt | masks_.win);
            for (const Held& h : held_)
                if (h.keycode == key->detail && h.mask == mask) {
                    pressed.emplace_back(h.id, key->time);
                    break;
                }
            break;
        }
        case XCB_MAPPING_NOTIFY: {
            auto* change = reinterpret_cast<xcb_mapping_notify_event_t*>(event.get());
            // Pointer button changes do not move any key, so they need no new grabs.
            if (change->request != XCB_MAPPING_POINTER) {
                // syms_ caches the keyboard mapping; without the refresh, the grabs below would
                // look up key codes in the old one.
                xcb_refresh_keyboard_mapping(syms_, change);
                mapping_changed = true;
            }
            break;
        }
        default:
            break;
        }
    }
    if (xcb_connection_has_error(conn_)) {
        // The display went away: nothing is held any more.
        disconnect();
        // Presses gathered in this round are dropped with the connection.
        return;
    }
    // Handled once after the queue is empty, so a burst of change events costs one release and one
    // new set of grabs.
    if (mapping_changed || group_changed) {
        ungrab_held();
        grab_wanted();
        // For bug reports: hotkeys that stop after a layout switch show here.
        if (mapping_changed)
            log_line("[HOTKEY] Keyboard mapping changed; keys held again: " + std::to_string(held_.size()));
        else
            log_line("[HOTKEY] Keyboard layout group " + std::to_string(layout_->active_group() + 1) +
                     " active; keys held again: " + std::to_string(held_.size()));
    }
    for (const auto& [id, time] : pressed) {
        // What the hotkey opens comes to the front as asked at that time.
        note_user_action(time);
        // Runs after the time is noted, so a window activated from the callback can use it.
        if (on_pressed_) on_pressed_(id);
    }
}

}  // namespace lumox::platform
