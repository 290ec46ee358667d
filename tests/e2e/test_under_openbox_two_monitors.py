"""Lumox under openbox on two monitors side by side (Xorg's dummy driver,
whose RandR shows both as a desktop with two screens has them). The island
stands at the top centre of the primary monitor, be it the right one or the
left, and a clock widget at its default place at the right edge of the
island's monitor. One start of lumox for each primary."""
from lumox_harness import Session, run
from settings_fixtures import write_settings
from wm_fixtures import desktop_picture, place, wait

SETTINGS = {"widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1}}
MONITOR_WIDTH = 1920
ISLAND_WIDTH, CLOCK_WIDTH = 744, 240
# A clock at its default place: 40 from the right edge, 120 from the top.
CLOCK_FROM_RIGHT, CLOCK_TOP = 40, 120


def island_and_clock_on_the_primary_monitor():
    with Session(wm="openbox", monitors=2) as s:
        desktop_picture(s)
        write_settings(s, SETTINGS)
        for primary in (1, 0):
            s.x("xrandr", "--output", f"DUMMY{primary}", "--primary")
            left = primary * MONITOR_WIDTH
            lumox = s.start_lumox()
            lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
            island_at = (left + (MONITOR_WIDTH - ISLAND_WIDTH) // 2, 0)
            clock_at = (left + MONITOR_WIDTH - CLOCK_WIDTH - CLOCK_FROM_RIGHT, CLOCK_TOP)
            s.wait_for_window("Lumox Clock Widget 0")
            wait(lambda: place(s, "Lumox Pill") == island_at, f"the island at {island_at}", lumox)
            wait(lambda: place(s, "Lumox Clock Widget 0") == clock_at, f"the clock widget at {clock_at}", lumox)
            s.screenshot(f"openbox_two_monitors_primary_{primary}.png")
            assert lumox.proc.poll() is None, lumox.stderr
            s.stop_lumox()


run([island_and_clock_on_the_primary_monitor])
