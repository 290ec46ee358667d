"""Lumox under openbox without a compositor, with two keyboard layouts (us,de)
and the German one active. The desktop widgets appear at their stored
places (openbox places a window itself unless the place is the user's);
a change that places them again saves no place the user did not drag; the
clock widget is cut to its rounded card; a hotkey sits on the key of the
active layout's letter and moves when the layout changes. One start of
lumox serves every check."""
import time

from lumox_harness import Session, poll, run
from settings_fixtures import settings_file, write_settings
from wm_fixtures import US_Y_KEY, US_Z_KEY, holds, is_shaped, x_keys

SETTINGS = {
    "shortcuts": {"tab_home": "Control+Alt+Z"},
    "widgets": {
        "enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
        "clock_instances": [{"pos_x": 200, "pos_y": 120}],
        "instances": [{"id": "notes", "title": "Notes", "type": "notes", "x": 40, "y": 120}],
    },
}
def choose_from_menu(s, window, keys):
    s.click(window.x + window.width // 2, window.y + window.height // 2, button=3)
    s.wait_for_window("Lumox Widget Menu", timeout=5)
    s.xdotool("key", *keys)


def widgets_and_layouts_under_openbox():
    with Session(wm="openbox") as s:
        s.x("setxkbmap", "-layout", "us,de")
        assert x_keys(s, "group", 1).returncode == 0
        write_settings(s, SETTINGS)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")

        # At the stored places, as the user's own.
        notes = s.wait_for_window("Lumox Generic Widget - notes")
        clock = s.wait_for_window("Lumox Clock Widget 0")
        assert (notes.x, notes.y) == (40, 120), notes
        assert (clock.x, clock.y) == (1920 - 240 - 200, 120), clock
        # No compositor: the card's corners are cut.
        poll(lambda: is_shaped(s, clock) and is_shaped(s, notes), bool, "the widgets cut to their cards")

        # German active: Z is the key at the US Y's place.
        poll(lambda: (holds(s, US_Y_KEY), holds(s, US_Z_KEY)), lambda held: held == (True, False),
             "Control+Alt+Z held on the German Z key only")
        # Switched to US: held again on the US Z key.
        assert x_keys(s, "group", 0).returncode == 0
        lumox.wait_for_line(r"^\[HOTKEY\] Keyboard layout group 1 active; keys held again: \d+$")
        assert (holds(s, US_Y_KEY), holds(s, US_Z_KEY)) == (False, True)

        # Locking the widgets places them again and saves what they are now:
        # nothing moved, so the stored places stay as they were.
        since = time.monotonic()
        choose_from_menu(s, clock, ["Down", "Down", "Return"])
        poll(lambda: settings_file(s).get("widgets", {}).get("locked"), bool, "locked written",
             detail=lambda: lumox.stdout[-3000:])
        lumox.wait_for_line_after(r"^\[WIDGET-DEBUG\] update_widget_lifecycles: ", since)
        widgets = settings_file(s)["widgets"]
        assert (widgets["clock_instances"][0]["pos_x"], widgets["clock_instances"][0]["pos_y"]) == (200, 120), widgets
        assert (widgets["instances"][0]["x"], widgets["instances"][0]["y"]) == (40, 120), widgets
        for title, place in (("Lumox Clock Widget 0", (1920 - 240 - 200, 120)),
                             ("Lumox Generic Widget - notes", (40, 120))):
            w = s.find_window(title)
            assert (w.x, w.y) == place, w
        s.screenshot("openbox_widgets.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([widgets_and_layouts_under_openbox])
