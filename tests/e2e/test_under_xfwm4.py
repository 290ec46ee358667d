"""Lumox under xfwm4, as on an Xfce desktop: a panel reserves the top rows
and a normal window stands under the top centre. Run twice: with xfwm4's
compositor off and a test panel, and with its compositor on and Xfce's own
panel. The island stands below the panel (with the y offset) where its
hover area is too; beside the pill the normal window shows; without a
compositor the island and the clock widget are cut to what they draw, and
the cut follows a compositor that starts and stops; the settings window
stays unmapped until it is opened; clicks and raises keep the island above
and the clock widget below the normal window. One start of lumox serves
every check of a run."""
import os
import shutil
import subprocess
import time

from lumox_harness import Session, run
from settings_fixtures import write_settings
from wm_fixtures import above, expanded, is_shaped, normal_window, stacking_names, top_panel, wait, xfce_panel

PANEL = 33
Y_OFFSET = 4
SETTINGS = {
    "appearance": {"pill_y_offset": Y_OFFSET},
    "shortcuts": {"open_settings": "Control+Alt+O"},
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 580, "pos_y": 300}]},
}
SHOTS = os.environ.get("LUMOX_SHOTS_DIR")


def white(rgb):
    return min(rgb) > 230


def dark(rgb):
    return max(rgb) < 40


def test_panel(s):
    top_panel(s, PANEL)
    return PANEL


def xfce4_panel(s):
    rows = xfce_panel(s, PANEL - 1)  # its size and a border row
    assert rows == PANEL, rows
    return rows


def island_widget_and_settings_under_xfwm4(compositor, start_panel):
    with Session(wm="xfwm4", compositor=compositor) as s:
        panel = start_panel(s)
        xev = normal_window(s, "600x400+660+0")
        write_settings(s, SETTINGS)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager: " + ("running" if compositor else "none") + "$")
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        lumox.wait_for_line(r"is_expanded: false")
        pill = s.wait_for_window("Lumox Pill")
        clock = s.wait_for_window("Lumox Clock Widget 0")

        # Never mapped before it is opened: no blank window with a title bar.
        settings = s.find_window("Lumox Settings")
        assert settings is None or not settings.mapped, settings

        # Below the panel by the offset, where the manager lets it stay.
        assert (pill.x, pill.y) == ((1920 - 744) // 2, panel + Y_OFFSET), pill

        # Cut to the pill (or blended by the compositor): beside it and below
        # it the normal window shows.
        if compositor:
            assert not is_shaped(s, pill) and not is_shaped(s, clock)
        else:
            wait(lambda: is_shaped(s, pill), "the island cut to its pill", lumox)
        shot = s.screenshot("xfwm4_compositor.png" if compositor else "xfwm4_no_compositor.png")
        if SHOTS:
            shutil.copy(shot, SHOTS)
        pill_top = panel + Y_OFFSET
        assert dark(s.pixel(shot, 960, pill_top + 18)), "the pill itself"
        for x, y in ((700, pill_top + 60), (960, pill_top + 150), (1250, pill_top + 200)):
            assert white(s.pixel(shot, x, y)), (x, y, s.pixel(shot, x, y))
        # The clock widget's rounded corners show the window below them.
        assert is_shaped(s, clock) != compositor

        # Hovering the visible pill opens it; hovering the panel does not.
        s.move_pointer(960, pill_top + 18)
        wait(lambda: expanded(lumox), "hovering the pill below the panel opens the island", lumox)
        s.move_pointer(300, 900)
        wait(lambda: not expanded(lumox), "the island to close after the pointer left", lumox)
        s.move_pointer(960, panel // 2)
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

        # Opened by its hotkey (and not before), the settings window is a
        # normal window: a click on another one leaves the island above both.
        settings = s.find_window("Lumox Settings")
        assert settings is None or not settings.mapped, settings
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
        if not compositor:
            xcompmgr = subprocess.Popen(["xcompmgr", "-n"], env=s.env(), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
            s._children.append(xcompmgr)
            lumox.wait_for_line(r"^\[WINDOW\] Compositing manager started")
            wait(lambda: not is_shaped(s, pill) and not is_shaped(s, clock), "the windows whole with a compositor",
                 lumox)
            xcompmgr.terminate()
            xcompmgr.wait(5)
            lumox.wait_for_line(r"^\[WINDOW\] Compositing manager gone")
            wait(lambda: is_shaped(s, pill) and is_shaped(s, clock), "the windows cut again without it", lumox)
        assert lumox.proc.poll() is None, lumox.stderr
        print("stacking bottom to top:", stacking_names(s), flush=True)


def case(compositor, start_panel):
    def under_xfwm4():
        island_widget_and_settings_under_xfwm4(compositor, start_panel)
    under_xfwm4.__name__ = "island_widget_and_settings_under_xfwm4_" + \
        ("with_its_compositor_and_xfce_panel" if compositor else "without_compositor")
    return under_xfwm4


run([case(False, test_panel), case(True, xfce4_panel)])
