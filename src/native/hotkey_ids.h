#pragma once
// The seventeen shortcuts of the settings and the hotkey id each is held
// under, in registration order: when two shortcuts hold the same
// combination, the earlier one keeps it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/global_hotkeys.h"
#include "settings/settings.h"

namespace lumox::native {

namespace hotkey {
inline constexpr int kTabHome = 100;
inline constexpr int kTabMedia = 101;
inline constexpr int kTabCalendar = 102;
inline constexpr int kTabClock = 103;
inline constexpr int kTabDrop = 104;
inline constexpr int kTabStats = 107;
inline constexpr int kTabCapture = 106;
inline constexpr int kOpenSettings = 108;
inline constexpr int kQuickScreenshot = 200;
inline constexpr int kToggleLumox = 201;
inline constexpr int kToggleFreeze = 202;
inline constexpr int kMediaPlay = 203;
inline constexpr int kMediaNext = 204;
inline constexpr int kMediaPrev = 205;
inline constexpr int kQuickRecordToggle = 206;
inline constexpr int kRestart = 207;
inline constexpr int kQuit = 208;
}  // namespace hotkey

struct ShortcutSlot {
    int hotkey_id;
    std::string_view field;  // the key in the shortcuts section
    std::string settings::ShortcutsSettings::*text;
    std::string_view description;  // as the Keyboard Shortcuts page names it
};

extern const std::array<ShortcutSlot, 17> kShortcutSlots;

// The slot of a shortcut id (a field name, compared exactly); null for
// anything else.
const ShortcutSlot* shortcut_slot(std::string_view field);

// Whether pressing the id does something. The calendar and capture tabs and
// the recording toggle have nothing to do, so their combinations are left
// to other programs.
bool hotkey_has_action(int hotkey_id);

// What to hold for a settings record: every non-empty text that reads as a
// combination, for ids with an action, in registration order.
std::vector<platform::HotkeyGrab> hotkey_grabs(const settings::ShortcutsSettings& shortcuts);

}  // namespace lumox::native
