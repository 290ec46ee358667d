#pragma once
// How Lumox windows come to the keyboard (on X11; nothing elsewhere). A
// window that never takes focus offers no WM_TAKE_FOCUS: managers that
// focus new windows would hand it the keys, and those that prevent focus
// stealing take one that is offered but refused as waiting for the user. A
// window the user asked for is activated with the server time of that
// user's action: such managers compare it with the user's last action in
// the window that has the keyboard, and put a window asked for with an
// older time behind it.
#include <cstdint>
#include <optional>
#include <string_view>

class QWindow;

namespace lumox::platform {

// Creates the native window if it has none yet and takes WM_TAKE_FOCUS off
// its protocols (except under a tiling manager, see there); before the
// window is first shown. Nothing off X11.
void offer_no_focus_taking(QWindow* window);

// The server time of the user action that the next activation serves: a
// press or key on a Lumox window (seen by watch_user_actions), a hotkey, or
// a later start. 0 while none is known.
void note_user_action(std::uint32_t server_time);
std::uint32_t user_action_time();
// The server's time now, for a request from the user that brought no time of
// its own (the tray's menu over the bus); 0 off X11.
std::uint32_t server_time_now();
// Notes the time of each press and key on the toolkit's windows.
void watch_user_actions();

// The launch's time in a startup id or activation token ("..._TIME1234");
// none when it carries none.
std::optional<std::uint32_t> launch_time(std::string_view startup_id);

// Brings the shown window to the front with the keyboard, as asked at
// server_time (0: the server's time now).
void activate(QWindow* window, std::uint32_t server_time);

// Before the window is mapped for the user: Lumox's own windows kept above
// that overlap it leave the above layer until step_back(). mutter (and GNOME
// Shell, metacity, marco, muffin, made from it) refuses the focus to a
// window at its first map while a window kept above overlaps it, whatever
// time it was asked at: it stacks the new window below the focused one and
// marks it as waiting for the user (GNOME Shell shows a banner "“…” is
// ready"). The manager decides at the map; once the window is shown the
// others go back above it.
void step_aside_for(QWindow* window);
void step_back();

}  // namespace lumox::platform
