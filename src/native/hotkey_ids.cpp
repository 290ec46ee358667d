/*
 * Ties each shortcut's hotkey id to its settings field and description in one table, which the
 * lookups and the list of grabs walk from the top. hotkey_grabs reads each slot's text through its
 * member pointer, and parse_shortcut turns that text into a chord.
 */
#include "native/hotkey_ids.h"

#include "native/hotkey_text.h"

namespace lumox::native {

using SH = settings::ShortcutsSettings;

// The order of the rows is the order of the grabs. The size must match the rows: a row left out
// would be zero-filled, with a null text pointer that hotkey_grabs would then follow.
const std::array<ShortcutSlot, 17> kShortcutSlots{{
    {hotkey::kTabHome, "tab_home", &SH::tab_home, "Open Home"},
    {hotkey::kTabMedia, "tab_media", &SH::tab_media, "Open Media"},
    {hotkey::kTabCalendar, "tab_calendar", &SH::tab_calendar, "Open Calendar"},
    {hotkey::kTabClock, "tab_clock", &SH::tab_clock, "Open Clock"},
    {hotkey::kTabDrop, "tab_drop", &SH::tab_drop, "Open Drop Shelf"},
    {hotkey::kTabStats, "tab_stats", &SH::tab_stats, "Open Stats"},
    {hotkey::kTabCapture, "tab_capture", &SH::tab_capture, "Open Capture"},
    {hotkey::kOpenSettings, "open_settings", &SH::open_settings, "Open Settings"},
    {hotkey::kQuickScreenshot, "quick_screenshot", &SH::quick_screenshot, "Quick Screenshot"},
    {hotkey::kToggleLumox, "toggle_lumox", &SH::toggle_lumox, "Toggle Lumox"},
    {hotkey::kToggleFreeze, "toggle_freeze", &SH::toggle_freeze, "Freeze Lumox"},
    {hotkey::kMediaPlay, "media_play", &SH::media_play, "Play / Pause"},
    {hotkey::kMediaNext, "media_next", &SH::media_next, "Next Track"},
    {hotkey::kMediaPrev, "media_prev", &SH::media_prev, "Previous Track"},
    {hotkey::kQuickRecordToggle, "quick_record_toggle", &SH::quick_record_toggle, "Start or Stop Recording"},
    {hotkey::kRestart, "restart_lumox", &SH::restart_lumox, "Restart Lumox"},
    {hotkey::kQuit, "quit_lumox", &SH::quit_lumox, "Quit Lumox"},
}};

const ShortcutSlot* shortcut_slot(std::string_view field) {
    for (const ShortcutSlot& slot : kShortcutSlots)
        if (slot.field == field) return &slot;
    return nullptr;
}

// An id that is not in the table also answers true, so callers take ids from a slot.
bool hotkey_has_action(int hotkey_id) {
    return hotkey_id != hotkey::kTabCalendar && hotkey_id != hotkey::kTabCapture &&
           hotkey_id != hotkey::kQuickRecordToggle;
}

std::vector<platform::HotkeyGrab> hotkey_grabs(const settings::ShortcutsSettings& shortcuts) {
    std::vector<platform::HotkeyGrab> grabs;
    for (const ShortcutSlot& slot : kShortcutSlots) {
        const std::string& text = shortcuts.*slot.text;
        if (text.empty() || !hotkey_has_action(slot.hotkey_id)) continue;
        // A text that names no key, such as "Control+Shift", is skipped without stopping the
        // others.
        if (const auto chord = parse_shortcut(text)) grabs.push_back({slot.hotkey_id, *chord, slot.field, slot.description});
    }
    return grabs;
}

}  // namespace lumox::native
