"""Lumox under fluxbox with its defaults (no compositor, click to focus, new
windows focused, a toolbar along the bottom) and one of its own styles, with
two keyboard layouts (us,de) and the German one active, beside a normal
window under the top centre.
Without a compositor the island and the widgets are cut to what they draw:
outside the pill the screen keeps the pixels it had before lumox started.
The settings window stays unmapped until it is opened; the user's window
keeps the keyboard focus at start and while the island opens under the
pointer; clicks and raises keep the island above and the widgets below it;
the widgets appear at their stored places and only a drag saves a place; a
hotkey sits on the key of the active layout's letter. One start of lumox
serves every check."""
import time

from lumox_harness import Session, poll, run
from settings_fixtures import settings_file, write_settings
from wm_fixtures import (US_Y_KEY, US_Z_KEY, above, bounding_extents, changed_pixels, drag, expanded, focused, holds,
                         normal_window, stacking_names, wait, x_keys)

SETTINGS = {
    "shortcuts": {"tab_home": "Control+Alt+Z", "open_settings": "Control+Alt+O"},
    "widgets": {
        "enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
        "clock_instances": [{"pos_x": 200, "pos_y": 460}],
        "instances": [{"id": "notes", "title": "Notes", "type": "notes", "x": 40, "y": 120}],
    },
}
ISLAND = ((1920 - 744) // 2, 0, 744, 244)
CLOCK_AT = (1920 - 240 - 200, 460)


def everything_under_fluxbox():
    with Session(wm="fluxbox") as s:
        s.x("setxkbmap", "-layout", "us,de")
        assert x_keys(s, "group", 1).returncode == 0
        poll(lambda: s.x("xprop", "-root", "_XROOTPMAP_ID", check=False), lambda out: "id #" in out,
             "fluxbox to draw the desktop")
        xev = normal_window(s, "600x400+660+0")
        user = int(xev.id, 16)
        poll(lambda: focused(s), lambda f: f == user, "the normal window focused")
        before = s.screenshot("fluxbox_before_lumox.png")
        write_settings(s, SETTINGS)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager: none$")
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        lumox.wait_for_line(r"is_expanded: false")
        pill = s.wait_for_window("Lumox Pill")
        clock = s.wait_for_window("Lumox Clock Widget 0")
        notes = s.wait_for_window("Lumox Generic Widget - notes")

        # Never mapped before it is opened; the user's window keeps the keys.
        settings = s.find_window("Lumox Settings")
        assert settings is None or not settings.mapped, settings
        assert focused(s) == user, hex(focused(s))

        # Where the island and the widgets were asked to stand.
        assert (pill.x, pill.y, pill.width, pill.height) == ISLAND, pill
        assert (clock.x, clock.y) == CLOCK_AT, clock
        assert (notes.x, notes.y) == (40, 120), notes

        # Cut to what they draw: around the pill the screen is as it was.
        for window in (pill, clock, notes):
            wait(lambda: bounding_extents(s, window), f"{window} cut to its shape", lumox)
        px, py, pw, ph = bounding_extents(s, pill)
        assert pw < ISLAND[2] and ph < ISLAND[3], (px, py, pw, ph)
        shot = s.screenshot("fluxbox_no_compositor.png")
        changed = changed_pixels(before, shot, ISLAND, (ISLAND[0] + px, ISLAND[1] + py, pw, ph))
        assert not changed, (len(changed), changed[:20])
        assert max(s.pixel(shot, ISLAND[0] + px + pw // 2, ISLAND[1] + py + ph // 2)) < 40, "the pill itself"

        # Hovering the pill opens the island and takes no focus.
        s.move_pointer(ISLAND[0] + px + pw // 2, ISLAND[1] + py + ph // 2)
        wait(lambda: expanded(lumox), "hovering the pill opens the island", lumox)
        assert focused(s) == user, hex(focused(s))
        s.move_pointer(300, 900)
        wait(lambda: not expanded(lumox), "the island to close after the pointer left", lumox)
        assert focused(s) == user, hex(focused(s))

        # Clicks on the normal window and the widgets, and raises of the
        # normal window: the island stays above, the widgets below.
        s.click(900, 420)
        s.click(clock.x + clock.width - 20, clock.y + clock.height - 20)
        s.click(notes.x + notes.width - 20, notes.y + notes.height - 20)
        s.click(900, 420)
        s.xdotool("windowraise", xev.id)
        s.xdotool("windowactivate", "--sync", xev.id)
        wait(lambda: above(s, pill, xev) and above(s, xev, clock) and above(s, xev, notes),
             "the island above and the widgets below the normal window", lumox)

        # German active: Z is the key at the US Y's place; switched to US the
        # hotkey moves to the US Z key.
        poll(lambda: (holds(s, US_Y_KEY), holds(s, US_Z_KEY)), lambda held: held == (True, False),
             "Control+Alt+Z held on the German Z key only")
        assert x_keys(s, "group", 0).returncode == 0
        lumox.wait_for_line(r"^\[HOTKEY\] Keyboard layout group 1 active; keys held again: \d+$")
        assert (holds(s, US_Y_KEY), holds(s, US_Z_KEY)) == (False, True)

        # A drag saves the place it ends at; the other widget's stays.
        drag(s, lumox, "Lumox Clock Widget 0", (-120, 80))
        wait(lambda: (lambda c: (c["pos_x"], c["pos_y"]))(settings_file(s)["widgets"]["clock_instances"][0])
             == (200 + 120, 460 + 80), "the dragged place saved", lumox)
        assert (lambda n: (n["x"], n["y"]))(settings_file(s)["widgets"]["instances"][0]) == (40, 120)

        # Opened by its hotkey (and not before), the settings window is a
        # normal window: a click on another one leaves the island above both.
        settings = s.find_window("Lumox Settings")
        assert settings is None or not settings.mapped, settings
        since = time.monotonic()
        s.xdotool("key", "ctrl+alt+o")
        lumox.wait_for_line_after(r"^\[SETTINGS-OPENED\] show\(\) returned", since, timeout=30)
        opened = s.wait_for_window("Lumox Settings", timeout=30)
        s.click(900, 420)
        wait(lambda: above(s, pill, xev) and above(s, pill, opened) and above(s, opened, clock),
             "the island above and the widget below after the settings opened", lumox)
        assert lumox.proc.poll() is None, lumox.stderr
        print("stacking bottom to top:", stacking_names(s), flush=True)


run([everything_under_fluxbox])
