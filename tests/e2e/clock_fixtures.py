"""Shared by the Clock tab end-to-end cases: where things stand on the
expanded island's Clock tab (screen coordinates, the island at the top centre
of a 1920 px screen), the accessibility reads with positions, and the fake
logind and screen saver that record keep-awake's inhibitors."""
import os
import re
import subprocess
import time

from media_fixtures import system_python
from panels_fixtures import WINDOW_X, shown

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_SERVICES = os.path.join(HERE, "..", "fakes", "fake_session_services.py")

# The expanded pill at (12, -1) in the window; its panel area at (16, 46),
# the clock layers 12 lower.
PILL_X = WINDOW_X + 12
PILL_Y = -1


def in_pill(x, y):
    return PILL_X + x, PILL_Y + y


def in_clock_panel(x, y):
    return in_pill(16 + x, 46 + 12 + y)


def in_world_clock(x, y):
    return in_pill(16 + 428 + x, 46 + 12 + y)


COUNTER_LINE = in_clock_panel(184 + 40, 73.5 + 16)
START_BUTTON = in_clock_panel(184 + 56 + 21, 111.5 + 21)
ADD_CITY_BUTTON = in_world_clock(250, 10)
# The tab bar's right group: keep-awake, then settings, at its end.
KEEP_AWAKE_BUTTON = in_pill(16 + 688 - 62 + 12, 10 + 12)


def element(s, name, role=None):
    """(x, y) of the first showing element with this name, or None."""
    for r, n, x, y in shown(s):
        if n == name and (role is None or r == role):
            return x, y
    return None


def wait_element(s, name, what, timeout=15.0, role=None):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        at = element(s, name, role)
        if at:
            return at
        time.sleep(0.2)
    raise AssertionError(f"{what}: no {name!r} shown; shown: {[n for _, n, _, _ in shown(s)]}")


def click_label(s, name, what, button=1):
    x, y = wait_element(s, name, what)
    s.click(x + 6, y + 5, button)


class FakeSessionServices:
    """tests/fakes/fake_session_services.py on the session's bus, which lumox
    takes as its system bus too (LUMOX_SYSTEM_BUS_ADDRESS)."""

    def __init__(self, session):
        self.session = session
        self.proc = subprocess.Popen([system_python(), FAKE_SERVICES], env=session.env(),
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        session._children.append(self.proc)
        line = self.proc.stdout.readline().strip()
        if line != "ready":
            raise AssertionError(f"fake session services did not start: {line!r}")

    def env(self):
        return {"LUMOX_SYSTEM_BUS_ADDRESS": self.session.bus_address}

    def calls(self):
        out = self.session.x("dbus-send", f"--bus={self.session.bus_address}", "--print-reply",
                             "--dest=org.lumox.FakeControl", "/control", "org.lumox.FakeControl.Calls")
        return re.findall(r'string "(.*)"', out)
