"""Shared by the cases under real window managers: the stacking order the
manager reports, a window's bounding shape, the keyboard focus, a normal
window to click on (xev) and a panel along the top edge
(tests/e2e/tools/x_panel.cpp)."""
import os
import re
import subprocess

from lumox_harness import poll
from media_fixtures import Player

TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")


def stacking(s):
    """The managed windows' ids, bottom to top, as integers."""
    out = s.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


def stacking_names(s):
    """The managed windows' names, bottom to top (for failure reports)."""
    names = []
    for wid in stacking(s):
        out = s.x("xprop", "-id", hex(wid), "WM_NAME", check=False)
        names.append(out.split("=", 1)[1].strip().strip('"') if "=" in out else hex(wid))
    return names


def above(s, upper, lower):
    """Whether window upper stands above window lower (ids as xwininfo gives them)."""
    order = stacking(s)
    u, l = int(upper.id, 16), int(lower.id, 16)
    return u in order and l in order and order.index(u) > order.index(l)


def bounding_extents(s, window):
    """(x, y, width, height) of the window's bounding shape relative to it;
    None while it has none (the whole rectangle)."""
    out = s.x("xwininfo", "-id", window.id, "-shape")
    m = re.search(r"Window shape extents:\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out)
    if not m:
        assert "No window shape defined" in out, out
        return None
    return int(m.group(3)), int(m.group(4)), int(m.group(1)), int(m.group(2))


def is_shaped(s, window):
    """Whether the window is cut to a shape of its own."""
    return bounding_extents(s, window) is not None


def focused(s):
    """The window that has the keyboard focus (an integer id)."""
    return int(s.x("xdotool", "getwindowfocus", check=False).strip() or 0)


def normal_window(s, geometry, title="Event Tester"):
    """An ordinary application window (xev) at the geometry, managed and mapped."""
    p = subprocess.Popen(["xev", "-geometry", geometry, "-event", "button"], env=s.env(), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    s._children.append(p)
    return s.wait_for_window(title)


def top_panel(s, height):
    """A dock along the top edge that reserves `height` rows; waits until the
    window manager has moved the work area below it."""
    panel = Player([os.path.join(TOOLS, "lumox_x_panel"), str(height)], s.env())
    panel.wait_for_line("SHOWN")
    s._children.append(panel.proc)
    poll(lambda: s.x("xprop", "-root", "_NET_WORKAREA", check=False),
         lambda out: re.search(rf"= 0, {height}, ", out), "the work area to start below the panel")
    return panel
