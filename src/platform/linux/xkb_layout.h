#pragma once
// The keyboard layout in use on an X connection: the keymap of the core
// keyboard through the XKB extension and its active group (the layout the
// user switched to among several, e.g. "us,de"), kept up to date from the
// XKB events the connection receives. Which key codes carry a keysym is
// answered for the active group, so that a combination grabbed by its key
// name sits on the key labelled so in the layout being typed with.
#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;

namespace lumox::platform {

class XkbLayout {
public:
    ~XkbLayout();
    // Binds to the connection's core keyboard and asks for group and keymap
    // changes; false when the server has no XKB (the caller keeps to the
    // core keyboard mapping then).
    bool attach(xcb_connection_t* c);
    bool attached() const { return keymap_ != nullptr; }
    // The XKB event base, so that the caller hands these events on.
    std::uint8_t event_base() const { return event_base_; }
    enum class Change { none, group, keymap };
    // Takes one event of the connection; says what changed.
    Change take_event(const void* event);
    std::uint32_t active_group() const { return group_; }

    // Key codes that carry the keysym at the first level of the active
    // group; when none does, those that carry it at any level of it.
    std::vector<std::uint8_t> keycodes_for(std::uint32_t keysym) const;
    // The keysym at the first level of the active group; none when the key
    // has none.
    std::optional<std::uint32_t> first_level_keysym(std::uint8_t keycode) const;

private:
    void read_keymap();
    void read_group();
    std::uint32_t layout_of(std::uint32_t keycode) const;

    xcb_connection_t* conn_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    std::int32_t device_ = -1;
    std::uint8_t event_base_ = 0;
    std::uint32_t group_ = 0;
};

}  // namespace lumox::platform
