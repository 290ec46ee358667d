#pragma once
// Global hotkeys on X11: passive key grabs on the root window, taken on a
// connection of our own so that its key events and mapping changes wake us
// through its socket alone (nothing is polled). Each combination is grabbed
// once for every state of Caps Lock and Num Lock, so it works with either
// on. The keys are those of the active layout group (with "us,de" and
// German active, Z is the key labelled Z in German); when the group or the
// keyboard mapping changes, the grabs are taken again for the keys the
// combinations are on now. A combination another client held stays theirs:
// such clients let go and grab again on the same mapping change, and taking
// it in between would keep it from them.
#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/global_hotkeys.h"
#include "platform/linux/xkb_layout.h"

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace lumox::platform {

class XcbGlobalHotkeys : public GlobalHotkeys {
public:
    ~XcbGlobalHotkeys() override;
    void set_on_pressed(PressedFn on_pressed) override;
    std::vector<int> replace_all(const std::vector<HotkeyGrab>& grabs) override;
    void release_all() override;
    std::optional<std::uint32_t> unshifted_key(std::uint32_t native_code) override;

private:
    // One grabbed key code with its modifier mask (lock states not included).
    struct Held {
        int id = 0;
        std::uint8_t keycode = 0;
        std::uint16_t mask = 0;
    };
    // The X modifier masks the combinations' modifiers stand on.
    struct Masks {
        std::uint16_t alt = 0;
        std::uint16_t win = 0;
        std::uint16_t num_lock = 0;
    };

    bool connect();
    void disconnect();
    void read_masks();
    std::vector<std::uint16_t> lock_variants() const;
    std::vector<std::uint8_t> keycodes_for(std::uint32_t keysym);
    void grab_wanted();
    void ungrab_held();
    void drain_events();
    void schedule_drain();

    xcb_connection_t* conn_ = nullptr;
    std::uint32_t root_ = 0;
    _XCBKeySymbols* syms_ = nullptr;
    std::unique_ptr<XkbLayout> layout_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Masks masks_;
    std::vector<HotkeyGrab> wanted_;
    std::vector<Held> held_;
    // The ids whose combination another client held when they were set.
    std::vector<int> refused_;
    PressedFn on_pressed_;
};

}  // namespace lumox::platform
