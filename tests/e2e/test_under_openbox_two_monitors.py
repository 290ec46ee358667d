"""Lumox under openbox on two monitors side by side (Xorg's dummy driver,
whose RandR shows both as a desktop with two screens has them). The island
stands at the top centre of the primary monitor, be it the left one or the
right, and a clock widget at its default place at the right edge of the
island's monitor; when the island's monitor goes, both move to the one
left. One start of lumox for each primary."""
from lumox_harness import Session, run
from settings_fixtures import write_settings
from wm_fixtures import desktop_picture, is_shaped, place, wait

SETTINGS = {"widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1}}
MONITOR_WIDTH = 1920
ISLAND_WIDTH, CLOCK_WIDTH = 744, 240
# A clock at its default place: 40 from the right edge, 120 from the top.
CLOCK_FROM_RIGHT, CLOCK_TOP = 40, 120


def on_monitor(s, lumox, monitor):
    """Waits for the island and the clock widget on the monitor (0 the left)."""
    left = monitor * MONITOR_WIDTH
    island_at = (left + (MONITOR_WIDTH - ISLAND_WIDTH) // 2, 0)
    clock_at = (left + MONITOR_WIDTH - CLOCK_WIDTH - CLOCK_FROM_RIGHT, CLOCK_TOP)
    wait(lambda: place(s, "Lumox Pill") == island_at, f"the island at {island_at}", lumox)
    wait(lambda: place(s, "Lumox Clock Widget 0") == clock_at, f"the clock widget at {clock_at}", lumox)


def start_with_primary(s, primary):
    """Makes the monitor primary, starts lumox and waits for its windows there."""
    s.x("xrandr", "--output", f"DUMMY{primary}", "--primary")
    lumox = s.start_lumox()
    lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
    lumox.wait_for_line(r"is_expanded: false")
    pill = s.wait_for_window("Lumox Pill")
    s.wait_for_window("Lumox Clock Widget 0")
    on_monitor(s, lumox, primary)
    # No compositor: shown once cut to the pill.
    wait(lambda: is_shaped(s, pill), "the island cut to its pill", lumox)
    s.screenshot(f"openbox_two_monitors_primary_{primary}.png")
    assert lumox.proc.poll() is None, lumox.stderr
    return lumox


def island_and_clock_on_the_primary_monitor():
    with Session(wm="openbox", monitors=2) as s:
        desktop_picture(s)
        write_settings(s, SETTINGS)
        start_with_primary(s, 0)
        s.stop_lumox()
        lumox = start_with_primary(s, 1)
        # The right monitor switched off: the island and the clock go to the left one.
        s.x("xrandr", "--output", "DUMMY1", "--off")
        on_monitor(s, lumox, 0)
        assert lumox.proc.poll() is None, lumox.stderr


run([island_and_clock_on_the_primary_monitor])
