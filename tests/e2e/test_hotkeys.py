"""Global hotkeys under Xvfb, pressed with xdotool: each configured
combination does its action (a tab opens and closes again, the media keys
reach the player, a screenshot is written, quit ends with 0); a combination
that another X client holds is skipped while the others work; a keyboard
mapping change brings a combination onto its new key and leaves one that
another client held to it (it lets go and grabs again on such a change).
One lumox start serves every check."""
import os
import time

from desktop_fixtures import fired, hold_keys, key_is_mapped, map_key, press
from lumox_harness import Session, run
from media_fixtures import FakePlayer, accessibility_env, start_accessibility
from panels_fixtures import MARKERS, wait_for
from settings_fixtures import write_settings
from wm_fixtures import x_keys

SHORTCUTS = {
    "toggle_lumox": "",
    "tab_home": "Control+Alt+1",
    "tab_media": "Control+Alt+2",  # another client holds it
    "tab_clock": "ctrl + alt + 3",
    "tab_stats": "Control+Alt+F21",  # no key carries F21 until the mapping changes
    "media_play": "Control+Alt+P",
    "media_next": "Control+Alt+N",
    "media_prev": "Control+Alt+B",
    "quick_screenshot": "Control+Alt+S",
    "quit_lumox": "Control+Alt+Q",
}
UNUSED_KEYCODE = 250


def shows(s, tab):
    return lambda names: bool(MARKERS[tab] & set(names))


def hotkeys_act_and_skip_what_others_hold():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": SHORTCUTS})
        player = FakePlayer(s)
        player.send(tracks=[{"title": "Hotkey Song", "artist": ["Someone"], "length": 300.0}], status="Playing")
        other = hold_keys(s, "ctrl+alt", "2")
        assert not key_is_mapped(s, "F21")
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")

        # Held elsewhere: the other client gets it, lumox logs nothing; the
        # next combination still works.
        assert press(s, lumox, "ctrl+alt+2 ctrl+alt+1", 100) == [100]
        other.wait_for_line("PRESSED")

        # A tab hotkey shows its panel on the opened island; pressed again on
        # that panel it collapses the island.
        assert press(s, lumox, "ctrl+alt+3", 103) == [103]
        wait_for(s, shows(s, "clock"), "the clock panel shows")
        press(s, lumox, "ctrl+alt+3", 103)
        wait_for(s, lambda names: not shows(s, "clock")(names), "the island collapses")

        # Media keys reach the player through MPRIS.
        press(s, lumox, "ctrl+alt+p", 203)
        player.wait_for_command("PlayPause")
        press(s, lumox, "ctrl+alt+n", 204)
        player.wait_for_command("Next")
        press(s, lumox, "ctrl+alt+b", 205)
        player.wait_for_command("Previous")

        # The quick screenshot.
        press(s, lumox, "ctrl+alt+s", 200)
        folder = os.path.join(s.home, "Pictures", "Lumox Captures")
        deadline = time.monotonic() + 10
        while not (os.path.isdir(folder) and os.listdir(folder)) and time.monotonic() < deadline:
            time.sleep(0.1)
        shots = os.listdir(folder) if os.path.isdir(folder) else []
        assert len(shots) == 1 and shots[0].endswith(".png"), shots

        # A mapping change puts F21 on a key: the stats hotkey is held there.
        # The combination the other client held stays free for it to grab
        # again, though it let go before the change.
        other.proc.terminate()
        other.proc.wait(5)
        assert x_keys(s, "taken", "ctrl+alt", "2").stdout.strip() == "FREE"
        map_key(s, UNUSED_KEYCODE, "F21")
        lumox.wait_for_line(r"^\[HOTKEY\] Keyboard mapping changed; keys held again: ")
        assert x_keys(s, "taken", "ctrl+alt", "2").stdout.strip() == "FREE", "taken from the other client"
        press(s, lumox, "ctrl+alt+F21", 107)
        wait_for(s, shows(s, "stats"), "the stats panel shows")
        s.screenshot("hotkeys_stats.png")

        # Quit ends the program with 0.
        s.xdotool("key", "ctrl+alt+q")
        lumox.wait_for_line(r"^\[HOTKEY\] Quitting Lumox\.\.\.$")
        assert lumox.proc.wait(10) == 0, lumox.stderr
        assert fired(lumox) == [100, 103, 103, 203, 204, 205, 200, 107, 208], fired(lumox)
        player.stop()


if __name__ == "__main__":
    run([hotkeys_act_and_skip_what_others_hold])
