"""Recording a shortcut on the Keyboard Shortcuts page with real key presses
(xdotool): the settings window opens from its hotkey, a click on a key box
records, the next combination (Shift+1 written unshifted) is stored in
settings.json and shown, the old combination stops at once and the new one
works; "Clear" stores the empty text and the combination stops. One lumox
start serves all of it."""
import time

from desktop_fixtures import press
from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import shown, wait_for
from settings_fixtures import position_of, sidebar_of, wait_for_file, write_settings


def on_row(s, window, title, name):
    """Where the text `name` shows on the row titled `title` (its key box
    label or its Clear button stand level with the title)."""
    _x, row_y = position_of(s, title, window)
    for role, text, x, y in shown(s):
        if role == "label" and text == name and abs(y - row_y) <= 24 and window.x <= x < window.x + window.width:
            return x + 8, y + 6
    raise AssertionError(f"no {name!r} on the row {title!r}; shown: {[t for _r, t, _x, _y in shown(s)]}")


def recording_a_shortcut_with_real_keys():
    with Session(compositor=True) as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"tab_home": "Control+Alt+1", "open_settings": "Control+Alt+O"}})
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")

        press(s, lumox, "ctrl+alt+o", 108)
        window = s.wait_for_window("Lumox Settings")
        wait_for(s, lambda t: "Keyboard Shortcuts" in t, "the sidebar lists the page", timeout=20)
        x, y = position_of(s, "Keyboard Shortcuts", sidebar_of(window))
        s.click(x + 10, y + 8)
        wait_for(s, lambda t: "SHORTCUT STUDIO" in t and "Open Home" in t, "the Keyboard Shortcuts page shows")

        # Record: the box prompts, lone modifiers do not end it, Shift+1 is
        # written with its unshifted key.
        s.click(*on_row(s, window, "Open Home", "Control+Alt+1"))
        lumox.wait_for_line(r"^\[SHORTCUT\] Recording shortcut for: tab_home$")
        wait_for(s, lambda t: "Press keys..." in t, "the key box prompts")
        time.sleep(0.3)
        s.screenshot("shortcuts_recording.png")
        s.xdotool("key", "ctrl", "shift", "ctrl+shift+1")
        lumox.wait_for_line(r"^\[HOOK\] Captured shortcut: Control\+Shift\+1$")
        wait_for_file(s, lambda d: d.get("shortcuts", {}).get("tab_home") == "Control+Shift+1", "the recording is stored")
        wait_for(s, lambda t: "Control+Shift+1" in t and "Press keys..." not in t, "the new text shows")
        time.sleep(0.3)
        s.screenshot("shortcuts_recorded.png")

        # The old combination stops at once, the new one works (the island
        # opens on home; a second press collapses it again). The window
        # opened with the search field taking the keyboard, where a key
        # combination that is no hotkey types its character: Tab moves on.
        s.xdotool("key", "Tab")
        assert press(s, lumox, "ctrl+alt+1 ctrl+shift+1", 100) == [100]
        press(s, lumox, "ctrl+shift+1", 100)

        # Clear: stored empty, shown as "None", the combination stops.
        s.click(*on_row(s, window, "Open Home", "Clear"))
        lumox.wait_for_line(r"^\[SHORTCUT\] Clearing shortcut for: tab_home$")
        wait_for_file(s, lambda d: d.get("shortcuts", {}).get("tab_home") == "", "the cleared shortcut is stored empty")
        assert press(s, lumox, "ctrl+shift+1 ctrl+alt+o", 108) == [108]
        assert lumox.proc.poll() is None, lumox.stderr


if __name__ == "__main__":
    run([recording_a_shortcut_with_real_keys])
