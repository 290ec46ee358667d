"""Lumox under i3 (a tiling manager that focuses new windows and follows the
pointer with the focus) beside a tiled terminal-like window: no Lumox
window takes the keyboard focus, at start or when the pointer rests on the
island; the island stays above the tiled window after clicks on it, the
clock widget below it. One start of lumox serves every check."""
from lumox_harness import Session, poll, run
from wm_fixtures import expanded, focused, frame_of, start_beside_a_normal_window, top_down

SETTINGS = {"widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1,
                        "clock_instances": [{"pos_x": 200, "pos_y": 300}]}}


def focus_and_stacking_under_i3():
    with Session(wm="i3") as s:
        xev, lumox, pill, clock = start_beside_a_normal_window(s, "600x400+660+0", SETTINGS)
        user = int(xev.id, 16)

        # The user's window keeps its keys at start ...
        assert focused(s) == user, (hex(focused(s)), xev)
        # ... and while the pointer rests on the island and opens it.
        s.move_pointer(960, 18)
        poll(lambda: expanded(lumox), bool, "hovering opens the island", detail=lambda: lumox.stdout[-2000:])
        assert focused(s) == user, hex(focused(s))
        s.move_pointer(960, 700)
        poll(lambda: not expanded(lumox), bool, "the island closes after the pointer left")
        assert focused(s) == user, hex(focused(s))

        # Clicks on the tiled window: the island above it, the widget below.
        s.click(700, 700)
        s.click(1500, 400)
        order = top_down(s)
        island, widget, tiled = frame_of(s, pill), frame_of(s, clock), frame_of(s, xev)
        poll(lambda: (lambda o: o.index(island) < o.index(tiled) < o.index(widget))(top_down(s)), bool,
             "the island above and the widget below the tiled window", detail=lambda: str(order))
        assert lumox.proc.poll() is None, lumox.stderr


run([focus_and_stacking_under_i3])
