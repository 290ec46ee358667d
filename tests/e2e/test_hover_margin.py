"""The hover margin around the collapsed pill, with and without a
compositing manager (without one the island window is cut to the pill):
a pointer moved by its device into the margin below the pill or beside it
opens the island the open delay later, and a click there goes to the window
beneath, which the island never covers outside the pill."""
import re
import subprocess
import time

from device_pointer import DevicePointer
from lumox_harness import Session, poll, run

OPENED = r"^\[TELEMETRY\].*is_expanded: true"
CLOSED = r"^\[TELEMETRY\].*is_expanded: false"
# The default 184 x 36 pill spans x 868..1051 and y 0..35; the zone reaches
# 10 px beyond it below and each side.
BELOW = (960, 42)
BESIDE = (862, 34)


def margin_opens_and_passes_clicks(compositor=False, wm=None):
    with Session(compositor=compositor) as s:
        xev = subprocess.Popen(["xev", "-geometry", "400x200+760+0", "-event", "button"], env=s.env(),
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            s.wait_for_window("Event Tester")
            if wm:
                # Started after the window is shown, the manager takes it in
                # at once; openbox now and then leaves a window unmapped that
                # asks to be shown while it is still starting.
                s.wm = wm
                s.start_window_manager()
                poll(lambda: s.x("xprop", "-root", "_NET_CLIENT_LIST", check=False), lambda out: "0x" in out,
                     f"{wm} to manage the window")
            lumox = s.start_lumox()
            s.wait_for_window("Lumox Pill")
            lumox.wait_for_line(CLOSED)
            with DevicePointer(s.display) as pointer:
                for x, y in (BELOW, BESIDE):
                    pointer.move(960, 700)
                    time.sleep(0.3)  # the placement sleeps with the pointer away
                    entering = time.monotonic()
                    pointer.move(x, y)
                    pointer.click()  # in the margin, before lumox can see the motion
                    opened_at, _ = lumox.wait_for_line_after(OPENED, entering, timeout=3)
                    assert opened_at - entering >= 0.120, ((x, y), "opened before the open delay")
                    pointer.move(960, 700)
                    lumox.wait_for_line_after(CLOSED, opened_at, timeout=3)
        finally:
            xev.terminate()
            out = xev.communicate(timeout=5)[0]
        presses = re.findall(r"ButtonPress event.*?root:\((\d+),(\d+)\)", out, re.S)
        for x, y in (BELOW, BESIDE):
            assert (str(x), str(y)) in presses, ((x, y), out)


def on_a_bare_x_server():
    margin_opens_and_passes_clicks()


def with_a_compositor():
    margin_opens_and_passes_clicks(compositor=True)


def under_openbox():
    margin_opens_and_passes_clicks(wm="openbox")


def under_xfwm4_without_its_compositor():
    margin_opens_and_passes_clicks(wm="xfwm4")


run([on_a_bare_x_server, with_a_compositor, under_openbox, under_xfwm4_without_its_compositor])
