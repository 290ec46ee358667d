"""Lumox under awesome with its default rc.lua (it focuses, borders, puts
title bars on and places every new window it manages) beside a normal
window. Starting lumox leaves the keyboard with the user's window (no Lumox
window offers WM_TAKE_FOCUS, so awesome does not hand it the focus); the
island and the widgets have no border round them and the widgets no title
bar (awesome reads no Motif hints; a desktop window it leaves bare); the island stands
where it was put and the widgets at their stored places
whatever awesome does at the map; a drag saves the place the widget was
dropped at. One start of lumox serves every check."""
import re

from lumox_harness import Session, run
from settings_fixtures import settings_file
from wm_fixtures import drag, focused, frame_of, place, start_beside_a_normal_window, undecorated, wait

SETTINGS = {
    "widgets": {
        "enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
        "clock_instances": [{"pos_x": 200, "pos_y": 460}],
        "instances": [{"id": "notes", "title": "Notes", "type": "notes", "x": 40, "y": 120}],
    },
}
ISLAND = ((1920 - 744) // 2, 0, 744, 244)
CLOCK_AT = (1920 - 240 - 200, 460)


def frame_border(s, title):
    """The width of the border the manager draws round the window's frame."""
    out = s.x("xwininfo", "-id", hex(frame_of(s, s.find_window(title))))
    return int(re.search(r"Border width:\s+(\d+)", out).group(1))


def focus_frames_and_places_under_awesome():
    with Session(wm="awesome") as s:
        xev, lumox, pill, clock = start_beside_a_normal_window(s, "600x400+660+300", SETTINGS)
        user = int(xev.id, 16)
        notes = s.wait_for_window("Lumox Generic Widget - notes")

        # The user's window keeps the keys.
        assert focused(s) == user, hex(focused(s))

        # Where they were asked to stand.
        wait(lambda: place(s, "Lumox Clock Widget 0") == CLOCK_AT and
             place(s, "Lumox Generic Widget - notes") == (40, 120), "the widgets at their stored places", lumox)
        pill = s.find_window("Lumox Pill")
        assert (pill.x, pill.y, pill.width, pill.height) == ISLAND, pill
        # No border round them, no title bar on the widgets.
        for title in ("Lumox Pill", "Lumox Clock Widget 0", "Lumox Generic Widget - notes"):
            wait(lambda: frame_border(s, title) == 0, f"no border round {title}", lumox)
        for title in ("Lumox Clock Widget 0", "Lumox Generic Widget - notes"):
            wait(lambda: undecorated(s, title), f"no title bar on {title}", lumox)
        assert focused(s) == user, hex(focused(s))

        # A drag saves the place it ends at.
        drag(s, lumox, "Lumox Clock Widget 0", (-120, 80))
        wait(lambda: (lambda c: (c["pos_x"], c["pos_y"]))(settings_file(s)["widgets"]["clock_instances"][0])
             == (200 + 120, 460 + 80), "the dragged place saved", lumox)
        s.screenshot("awesome.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([focus_frames_and_places_under_awesome])
