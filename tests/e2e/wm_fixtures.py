"""Shared by the cases under real window managers: the stacking order as
shown, a window's bounding shape, the keyboard focus, the island's state,
pixels that changed between two screenshots, the keys a hotkey holds, a
normal window to click on (xev), a desktop picture and a panel along the top edge (a test panel,
tests/e2e/tools/x_panel.cpp, or Xfce's own)."""
import os
import re
import subprocess
import sys

from lumox_harness import poll
from media_fixtures import Player
from settings_fixtures import write_settings

TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")


def top_down(s):
    """The root's children, top to bottom (as integers): the real stacking
    order, which not every manager's _NET_CLIENT_LIST_STACKING follows
    (fluxbox lists its windows there in the order they came)."""
    out = s.x("xwininfo", "-root", "-children")
    return [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+) ", out, re.M)]


def frame_of(s, window):
    """The top-level window that holds the window (the manager's frame, or
    the window itself), as an integer."""
    wid = window.id if hasattr(window, "id") else hex(window)
    while True:
        out = s.x("xwininfo", "-id", wid, "-tree")
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1)
        if "(the root window)" in out.split("Parent window id:", 1)[1].split("\n", 1)[0]:
            return int(wid, 16)
        wid = parent


def stacking_names(s):
    """The managed windows' names, bottom to top as shown (for failure reports)."""
    out = s.x("xprop", "-root", "_NET_CLIENT_LIST", check=False)
    clients = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]
    order = top_down(s)
    frames = {c: frame_of(s, c) for c in clients}
    names = []
    for c in sorted(clients, key=lambda c: -order.index(frames[c]) if frames[c] in order else 0):
        prop = s.x("xprop", "-id", hex(c), "WM_NAME", check=False)
        names.append(prop.split("=", 1)[1].strip().strip('"') if "=" in prop else hex(c))
    return names


def above(s, upper, lower):
    """Whether window upper is shown above window lower (ids as xwininfo gives them)."""
    order = top_down(s)
    u, l = frame_of(s, upper), frame_of(s, lower)
    return u in order and l in order and order.index(u) < order.index(l)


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


def expanded(lumox):
    """Whether the island's last reported state is open."""
    lines = [line for line in list(lumox.out_lines) if line.startswith("[TELEMETRY]")]
    return bool(lines) and "is_expanded: true" in lines[-1]


def changed_pixels(before, after, rect, keep_out):
    """The points of rect (x, y, width, height on the screen) whose colour
    differs between two screenshots, leaving out the rectangle keep_out."""
    x0, y0, w, h = rect

    def rgb(path):
        return subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout

    a, b = rgb(before), rgb(after)
    kx, ky, kw, kh = keep_out
    changed = []
    for i in range(0, min(len(a), len(b)), 3):
        x, y = x0 + (i // 3) % w, y0 + (i // 3) // w
        if not (kx <= x < kx + kw and ky <= y < ky + kh) and a[i:i + 3] != b[i:i + 3]:
            changed.append((x, y))
    return changed


# The key codes of the letter keys at the places of US Z and US Y: German
# swaps the two letters.
US_Z_KEY, US_Y_KEY = 52, 29


def x_keys(s, *args):
    return subprocess.run([os.path.join(TOOLS, "lumox_x_keys"), *map(str, args)], env=s.env(), capture_output=True, text=True, timeout=10)


def holds(s, keycode):
    """Whether some client (lumox) holds Control+Alt on the key code."""
    return x_keys(s, "taken-code", "ctrl+alt", keycode).stdout.strip() == "TAKEN"


XFCE_PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="{size}"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="clock"/>
  </property>
</channel>
"""


def xfce_panel(s, size):
    """Xfce's own panel along the top edge (size rows and a border row) with a
    task list and a clock, its
    settings written where the settings daemon reads them (so no first-start
    question comes up); returns the rows it reserves once the window manager
    has moved the work area below it."""
    folder = os.path.join(s.config_home, "xfce4", "xfconf", "xfce-perchannel-xml")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "xfce4-panel.xml"), "w") as f:
        f.write(XFCE_PANEL.format(size=size))
    s._spawn(["xfce4-panel"])
    out = poll(lambda: s.x("xprop", "-root", "_NET_WORKAREA", check=False),
               lambda out: re.search(r"= 0, [1-9]\d*, ", out), "the work area to start below Xfce's panel", timeout=20)
    return int(re.search(r"= 0, (\d+), ", out).group(1))


def desktop_picture(s):
    """Draws a gradient on the root window, as a desktop shows a picture: a
    window's transparent pixels that show black stand out against it."""
    width, height = (int(v) for v in s.screen.split("x")[:2])
    path = os.path.join(s.tmp, "desktop.png")
    subprocess.run(["convert", "-size", f"{width}x{height}", "gradient:#4a7ab0-#c8d8a0", path], check=True)
    # display draws the picture as the root's background and ends at once.
    subprocess.run(["display", "-window", "root", path], env=s.env(), capture_output=True, timeout=20)


def wait(check, what, lumox, timeout=10.0):
    """Waits for the check, showing the end of Lumox's log when it fails."""
    poll(check, bool, what, timeout, 0.05, detail=lambda: lumox.stdout[-3000:])


def place(s, title):
    w = s.find_window(title)
    return (w.x, w.y) if w else None


def drag(s, lumox, title, by):
    """Drags the window by the pointer, each step once the window followed
    the one before."""
    start = s.find_window(title)
    x, y = start.x + start.width // 2, start.y + start.height // 2
    s.xdotool("mousemove", x, y, "mousedown", 1)
    for step in range(1, 5):
        s.xdotool("mousemove", x + by[0] * step // 4, y + by[1] * step // 4)
        want = (start.x + by[0] * step // 4, start.y + by[1] * step // 4)
        wait(lambda: place(s, title) == want, f"{title} to follow the pointer to {want}", lumox)
    s.xdotool("mouseup", 1)


def start_beside_a_normal_window(s, geometry, settings, wait_for_focus=True):
    """Maps a normal window (the user's; waits until the manager focused it
    unless told not to), writes the settings and starts lumox; returns the
    normal window, lumox, the island's and the clock widget's windows once
    the island stands collapsed."""
    xev = normal_window(s, geometry)
    if wait_for_focus:
        poll(lambda: focused(s), lambda f: f == int(xev.id, 16), "the normal window focused")
    write_settings(s, settings)
    lumox = s.start_lumox()
    lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
    lumox.wait_for_line(r"is_expanded: false")
    return xev, lumox, s.wait_for_window("Lumox Pill"), s.wait_for_window("Lumox Clock Widget 0")


def prop(s, window, name):
    return s.x("xprop", "-id", window.id, name, check=False)


def wants_attention(s, window):
    return "_NET_WM_STATE_DEMANDS_ATTENTION" in prop(s, window, "_NET_WM_STATE")


def in_front_with_keys(s, window, user_window):
    return focused(s) == int(window.id, 16) and above(s, window, user_window) and not wants_attention(s, window)


COG = (1292, 21)  # the settings button in the tab bar of the open island at the top edge


def opened_and_still(lumox):
    """Waits until the island is open and its opening has ended (the
    telemetry lines, written while it moves, stop)."""
    last = [None]

    def settled():
        lines = [line for line in list(lumox.out_lines) if line.startswith("[TELEMETRY]")]
        still, last[0] = bool(lines) and lines[-1] == last[0], lines[-1] if lines else None
        return still and "is_expanded: true" in lines[-1]

    wait(settled, "the island open and still", lumox)


def undecorated(s, title):
    """Whether the manager's frame round the window (if any) is the window's
    own rectangle: no title bar or edges drawn round it."""
    w = s.find_window(title)
    out = s.x("xwininfo", "-id", hex(frame_of(s, w)))
    frame = tuple(int(re.search(rf"{name}:\s+(-?\d+)", out).group(1))
                  for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    return frame == (w.x, w.y, w.width, w.height)


# Sends the window the close request a manager's close button sends
# (WM_PROTOCOLS / WM_DELETE_WINDOW), through libX11 on the session's display.
_ASK_TO_CLOSE = r"""
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("message", Message), ("pad", ctypes.c_long * 24)]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = int(sys.argv[1], 16)
event.message.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.message.format = 32
event.message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.message.window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
"""


def ask_to_close(s, window):
    """Asks the window's program to close it, as the manager does for its
    frame's close button."""
    subprocess.run([sys.executable, "-c", _ASK_TO_CLOSE, window.id], env=s.env(), check=True, timeout=10)
