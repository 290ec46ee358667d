"""Lumox under GNOME Shell on X11 (its user session, its top bar reserving
the top strip) beside a normal window under the top centre. The shell tells
of a window that asks for the user's attention with a banner ("“…” is
ready"), which its tests' extension writes down: no Lumox window raises one,
at start or when the settings window opens. The island stands at the top
centre below the top bar, above the normal window after clicks, the clock
widget below it; hovering opens the island without taking the keys; the
settings window, opened by the island's cog and by a second start, comes to
the front with the keyboard. One start of the shell and of lumox serves
every check."""
import os

from lumox_harness import BIN, Process, Session, poll, run
from wm_fixtures import (COG, above, ask_to_close, expanded, focused, in_front_with_keys, opened_and_still, prop,
                         stacking_names, start_beside_a_normal_window, wait, wants_attention)

SETTINGS = {
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 200, "pos_y": 460}]},
}
TOP_BAR = 32  # the rows GNOME Shell's top bar reserves at 1920x1080


def lumox_notes(s):
    return [line for line in s.notes() if line.startswith("NOTIFICATION") and "Lumox" in line]


def no_banners_for_lumox_under_gnome_shell():
    with Session(wm="gnome-shell") as s:
        xev, lumox, pill, clock = start_beside_a_normal_window(s, "600x400+660+40", SETTINGS)
        user = int(xev.id, 16)

        # Nothing took the keys or asks for the user.
        assert (pill.x, pill.y) == ((1920 - 744) // 2, TOP_BAR), pill
        assert focused(s) == user, hex(focused(s))
        for window in (pill, clock):
            assert not wants_attention(s, window), prop(s, window, "_NET_WM_STATE")
        assert lumox_notes(s) == [], s.notes()

        s.move_pointer(960, TOP_BAR + 18)
        wait(lambda: expanded(lumox), "hovering the pill opens the island", lumox)
        assert focused(s) == user, hex(focused(s))
        s.move_pointer(300, 900)
        wait(lambda: not expanded(lumox), "the island to close after the pointer left", lumox)

        # Clicks on the normal window and the widget.
        s.click(900, 420)
        s.click(clock.x + clock.width - 20, clock.y + clock.height - 20)
        s.click(900, 420)
        wait(lambda: above(s, pill, xev) and above(s, xev, clock),
             "the island above and the widget below the normal window", lumox)

        # The cog shows the settings window in front with the keys, and no banner.
        s.move_pointer(960, TOP_BAR + 18)
        opened_and_still(lumox)
        s.click(COG[0], TOP_BAR + COG[1])
        from_cog = s.wait_for_window("Lumox Settings", timeout=30)
        wait(lambda: in_front_with_keys(s, from_cog, xev), "the settings window from the cog in front with the keys",
             lumox)
        assert lumox_notes(s) == [], s.notes()
        wait(lambda: above(s, pill, from_cog), "the island above the settings window", lumox)

        # The settings window closed as its frame's close button closes it
        # (the request the shell sends), then a second start: the running
        # copy shows it in front again.
        ask_to_close(s, from_cog)
        poll(lambda: s.find_window("Lumox Settings"), lambda w: not w or not w.mapped, "the settings window closed")
        poll(lambda: focused(s), lambda f: f == user, "the normal window focused again")
        second = Process([os.path.abspath(BIN)], s.env())
        assert second.proc.wait(20) == 0, second.stderr
        wait(lambda: (w := s.find_window("Lumox Settings")) and w.mapped and in_front_with_keys(s, w, xev),
             "the settings window in front with the keys after a second start", lumox)
        assert lumox_notes(s) == [], s.notes()
        assert above(s, xev, clock), stacking_names(s)
        s.screenshot("gnome-shell.png")
        assert lumox.proc.poll() is None, lumox.stderr
        print("stacking bottom to top:", stacking_names(s), flush=True)


run([no_banners_for_lumox_under_gnome_shell])
