"""Lumox under fvwm3 with its default set-up (click raises, title bars and
borders on every window, a task list, and _NET_WM_STATE_ABOVE and _BELOW
listed but not kept) beside a normal window under the top centre. Lumox
keeps the stacking itself: after clicks on the normal window and on the
widget the island stays above it and the widget below; the widget shows at
its stored place (its own, not its frame's) with no title bar or edges
round it (fvwm reads no Motif hints from it; a desktop window it leaves
bare) and a drag saves the place the widget itself was dropped at; each map request and map is logged. One start
of lumox serves every check."""
from lumox_harness import Session, run
from settings_fixtures import settings_file
from wm_fixtures import above, drag, place, stacking_names, start_beside_a_normal_window, undecorated, wait

SETTINGS = {
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 200, "pos_y": 460}]},
}
ISLAND = ((1920 - 744) // 2, 0)
CLOCK_AT = (1920 - 240 - 200, 460)


def stacking_and_places_under_fvwm3():
    with Session(wm="fvwm3") as s:
        xev, lumox, pill, clock = start_beside_a_normal_window(s, "600x400+660+0", SETTINGS, wait_for_focus=False)

        assert (pill.x, pill.y) == ISLAND, pill
        wait(lambda: place(s, "Lumox Clock Widget 0") == CLOCK_AT, "the widget at its own stored place", lumox)
        wait(lambda: undecorated(s, "Lumox Clock Widget 0"), "no title bar on the widget", lumox)

        # A click raises the normal window over the island in fvwm; a click
        # on the widget raises the widget: Lumox restacks both.
        for x, y in ((900, 300), (clock.x + clock.width - 20, clock.y + clock.height - 20), (900, 300)):
            s.click(x, y)
            wait(lambda: above(s, pill, xev) and above(s, xev, clock),
                 "the island above and the widget below the normal window", lumox)

        # A drag saves the widget's own place.
        drag(s, lumox, "Lumox Clock Widget 0", (-120, 80))
        wait(lambda: (lambda c: (c["pos_x"], c["pos_y"]))(settings_file(s)["widgets"]["clock_instances"][0])
             == (200 + 120, 460 + 80), "the dragged place saved", lumox)
        s.screenshot("fvwm3.png")
        assert lumox.proc.poll() is None, lumox.stderr
        print("stacking bottom to top:", stacking_names(s), flush=True)


run([stacking_and_places_under_fvwm3])
