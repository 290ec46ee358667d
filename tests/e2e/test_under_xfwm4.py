"""Lumox under xfwm4 with its compositor off, as on an Xfce desktop: a panel
reserves the top 33 rows and a normal window stands under the top centre.
The island stands below the panel (with the y offset) where its hover area
is too; without a compositor the island and the clock widget are cut to
what they draw, and the cut follows a compositor that starts and stops;
the settings window stays unmapped until it is opened; clicks and raises
keep the island above and the clock widget below the normal window. One
start of lumox serves every check."""
import os
import shutil
import subprocess
import time

from lumox_harness import Session, poll, run
from settings_fixtures import write_settings
from wm_fixtures import above, is_shaped, normal_window, stacking_names, top_panel

PANEL = 33
Y_OFFSET = 4
SETTINGS = {
    "appearance": {"pill_y_offset": Y_OFFSET},
    "shortcuts": {"open_settings": "Control+Alt+O"},
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 580, "pos_y": 300}]},
}
SHOTS = os.environ.get("LUMOX_SHOTS_DIR")


def expanded(lumox):
    lines = [line for line in list(lumox.out_lines) if line.startswith("[TELEMETRY]")]
    return bool(lines) and "is_expanded: true" in lines[-1]


def wait(check, what, lumox, timeout=10.0):
    poll(check, bool, what, timeout, 0.05, detail=lambda: lumox.stdout[-3000:])


def white(rgb):
    return min(rgb) > 230


def dark(rgb):
    return max(rgb) < 40


def island_widget_and_settings_under_xfwm4():
    with Session(wm="xfwm4") as s:
        top_panel(s, PANEL)
        xev = normal_window(s, "600x400+660+0")
        write_settings(s, SETTINGS)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager: none$")
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        lumox.wait_for_line(r"is_expanded: false")
        pill = s.wait_for_window("Lumox Pill")
        clock = s.wait_for_window("Lumox Clock Widget 0")

        # Never mapped before it is opened: no blank window with a title bar.
        settings = s.find_window("Lumox Settings")
        assert settings is None or not settings.mapped, settings

        # Below the panel by the offset, where the manager lets it stay.
        assert (pill.x, pill.y) == ((1920 - 744) // 2, PANEL + Y_OFFSET), pill

        # Cut to the pill: beside it and below it the normal window shows.
        wait(lambda: is_shaped(s, pill), "the island cut to its pill", lumox)
        shot = s.screenshot("xfwm4_no_compositor.png")
        if SHOTS:
            shutil.copy(shot, SHOTS)
        pill_top = PANEL + Y_OFFSET
        assert dark(s.pixel(shot, 960, pill_top + 18)), "the pill itself"
        for x, y in ((700, pill_top + 60), (960, pill_top + 150), (1250, pill_top + 200)):
            assert white(s.pixel(shot, x, y)), (x, y, s.pixel(shot, x, y))
        # The clock widget's rounded corners show the window below them.
        assert is_shaped(s, clock)

        # Hovering the visible pill opens it; hovering the panel does not.
        s.move_pointer(960, pill_top + 18)
        wait(lambda: expanded(lumox), "hovering the pill below the panel opens the island", lumox)
        s.move_pointer(300, 900)
        wait(lambda: not expanded(lumox), "the island to close after the pointer left", lumox)
        s.move_pointer(960, PANEL // 2)
        time.sleep(1.0)  # several hover polls and the open delay
        assert not expanded(lumox), "hovering the panel opened the island"
        s.move_pointer(300, 900)

        # Clicks on the normal window and on the widget: the island stays
        # above, the widget below.
        s.click(900, 420)
        s.click(clock.x + clock.width - 20, clock.y + clock.height - 20)
        s.click(900, 420)
        wait(lambda: above(s, pill, xev) and above(s, xev, clock),
             "the island above and the widget below the normal window", lumox)

        # Opened by its hotkey, the settings window is a normal window: a
        # click on another one leaves the island above both.
        since = time.monotonic()
        s.xdotool("key", "ctrl+alt+o")
        lumox.wait_for_line_after(r"^\[HOTKEY\] Triggered hotkey ID: ", since)
        lumox.wait_for_line_after(r"^\[SETTINGS-OPENED\] show\(\) returned", since, timeout=30)
        opened = s.wait_for_window("Lumox Settings", timeout=30)
        s.click(900, 420)
        wait(lambda: above(s, pill, xev) and above(s, pill, opened) and above(s, opened, clock),
             "the island above and the widget below after the settings opened", lumox)

        # A compositor that starts makes the window whole again (it blends
        # the transparent pixels); when it ends the cut comes back.
        compositor = subprocess.Popen(["xcompmgr", "-n"], env=s.env(), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        s._children.append(compositor)
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager started")
        wait(lambda: not is_shaped(s, pill) and not is_shaped(s, clock), "the windows whole with a compositor", lumox)
        compositor.terminate()
        compositor.wait(5)
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager gone")
        wait(lambda: is_shaped(s, pill) and is_shaped(s, clock), "the windows cut again without it", lumox)
        assert lumox.proc.poll() is None, lumox.stderr
        print("stacking bottom to top:", stacking_names(s), flush=True)


run([island_widget_and_settings_under_xfwm4])
