"""Lumox under fvwm3 (which does not keep the island above: Lumox restacks
it itself) beside a program that raises its own window whenever the island
stands above it. The two would restack each other for ever: Lumox raises
the island again 20 times within 5 s, then leaves it below and says so once."""
import os
import re

from lumox_harness import Session, run
from media_fixtures import Player
from wm_fixtures import TOOLS, above, wait

RAISED = "Lumox Pill raised again"
LEFT = "[WINDOW] Lumox Pill is left below: each time it was raised, a window was put above it again"


def a_window_that_fights_back_under_fvwm3():
    with Session(wm="fvwm3") as s:
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        lumox.wait_for_line(r"is_expanded: false")
        pill = s.wait_for_window("Lumox Pill")
        fighter = Player([os.path.join(TOOLS, "lumox_x_on_top"), "Lumox Pill", "760", "0"], s.env())
        s._children.append(fighter.proc)
        fighter.wait_for_line("SHOWN")
        try:
            lumox.wait_for_line("^" + re.escape(LEFT) + "$", timeout=15)
        except AssertionError:
            # Where the two stood, and the manager's stacking, for the reader of the failure.
            print("no fight:", s.find_window("Test On Top"), pill, s.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING"),
                  flush=True)
            raise
        wait(lambda: above(s, s.find_window("Test On Top"), pill), "the other window left above the island", lumox)
        lines = list(lumox.out_lines)
        given_up = lines.index(LEFT)
        # Raised again until the bound (a raise of fvwm's own panel mapping
        # over the island at the start may count among them), then not once
        # more while the other window stays above.
        assert sum(RAISED in line for line in lines[:given_up]) >= 20, lumox.stdout[-3000:]
        assert not any(RAISED in line for line in lines[given_up:]), lumox.stdout[-3000:]
        assert sum(line == LEFT for line in lines) == 1, lumox.stdout[-3000:]
        assert lumox.proc.poll() is None, lumox.stderr


run([a_window_that_fights_back_under_fvwm3])
