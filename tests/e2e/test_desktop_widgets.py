"""Desktop widgets on a real X server: two clock widgets and a generic widget
from settings.json at their stored places with the window states of a desktop
widget, their texts through the accessibility tree, real pointer drags that
move them and save where they went, and the context menu's commands; and no
widget window at all while none is configured."""
import datetime
import json
import re
import subprocess
import threading
import time

from lumox_harness import Session, poll, run
from panels_fixtures import shown
from settings_fixtures import settings_path, write_settings

SETTINGS = {
    "widgets": {
        "enabled": True,
        "clock_enabled": True,
        "stats_enabled": True,
        "clock_count": 2,
        "locked": False,
        "click_through": False,
        "clock_instances": [
            {"pos_x": 100, "pos_y": 200, "show_cpu": True, "show_ram": False},
            {"size": "L", "show_cpu": False, "show_battery": True},
        ],
        "instances": [{"id": "notes", "title": "Shopping list", "type": "notes", "x": 300, "y": 400}],
    }
}


def widgets_in_file(s):
    try:
        with open(settings_path(s)) as f:
            return json.load(f)["widgets"]
    except (OSError, ValueError, KeyError):
        return {}


def wait_until(check, what, s, timeout=10.0):
    return poll(check, bool, what, timeout, detail=lambda: f"file: {widgets_in_file(s)}\nstdout:\n"
                f"{s.lumox.stdout[-3000:] if s.lumox else ''}")


class TopLevelEvents:
    """The X server's reports on top-level windows (created, moved, mapped),
    read from xev on the root window from before lumox starts."""

    def __init__(self, s):
        self.lines = []
        self.proc = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=s.env(), stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        # Listening once it reports a window of our own; a window made before
        # xev listened goes unreported, so a new one is made until one is.
        deadline = time.monotonic() + 30
        while "MapNotify" not in "".join(self.lines):
            assert time.monotonic() < deadline, "xev on the root reported no window"
            probe = subprocess.Popen(["xev", "-geometry", "10x10+5+5", "-event", "structure"], env=s.env(),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                reported = time.monotonic() + 2
                while "MapNotify" not in "".join(self.lines) and time.monotonic() < reported:
                    time.sleep(0.05)
            finally:
                probe.terminate()
                probe.wait(5)

    def _read(self):
        for line in iter(self.proc.stdout.readline, ""):
            self.lines.append(line)

    def close(self):
        self.proc.terminate()
        self.proc.wait(5)

    def place_when_first_mapped(self, window_id):
        """Where the window stood when it was first mapped, or None."""
        place = None
        for report in "".join(self.lines).split("\n\n"):
            kind = report.split(" ", 1)[0].strip()
            if kind == "CreateNotify":
                m = re.search(r"parent 0x[0-9a-f]+, window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\)", report)
            elif kind == "ConfigureNotify":
                m = re.search(r"event 0x[0-9a-f]+,\s+window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\)", report)
            elif kind == "MapNotify":
                m = re.search(r"event 0x[0-9a-f]+,\s+window (0x[0-9a-f]+),", report)
                if m and m.group(1) == window_id:
                    return place
                continue
            else:
                continue
            if m and m.group(1) == window_id:
                place = (int(m.group(2)), int(m.group(3)))
        return None


def net_wm_state(s, window):
    return s.x("xprop", "-id", window.id, "_NET_WM_STATE", "WM_HINTS")


def drag(s, start, by):
    x, y = start
    s.xdotool("mousemove", x, y)
    s.xdotool("mousedown", 1)
    for step in range(1, 6):
        s.xdotool("mousemove", x + by[0] * step // 5, y + by[1] * step // 5)
        time.sleep(0.05)
    s.xdotool("mouseup", 1)


class Unmapped:
    mapped = False


def middle(window):
    return window.x + window.width // 2, window.y + window.height // 2


def choose_from_menu(s, window, keys):
    """Right-clicks the widget and picks a menu item with the keyboard."""
    s.click(*middle(window), button=3)
    s.wait_for_window("Lumox Widget Menu", timeout=5)
    s.xdotool("key", *keys)
    wait_until(lambda: not (s.find_window("Lumox Widget Menu") or Unmapped).mapped, "the menu to close", s)


def widgets_on_the_desktop():
    with Session(compositor=True) as s:
        write_settings(s, SETTINGS)
        top_level = TopLevelEvents(s)
        lumox = s.start_lumox(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

        # Both clock widgets at their places: 100 from the right edge and 200
        # from the top; the second one in the default row (40 + 240 + 20).
        first = s.wait_for_window("Lumox Clock Widget 0")
        second = s.wait_for_window("Lumox Clock Widget 1")
        notes = s.wait_for_window("Lumox Generic Widget - notes")
        assert (first.x, first.y, first.width, first.height) == (1920 - 240 - 100, 200, 240, 138), first
        assert (second.x, second.y, second.width, second.height) == (1920 - 320 - 300, 140, 320, 184), second
        assert (notes.x, notes.y, notes.width, notes.height) == (300, 400, 260, 160), notes
        # Each one was already there when it first appeared (no flash at the
        # corner before a move).
        try:
            for window in (first, second, notes):
                assert top_level.place_when_first_mapped(window.id) == (window.x, window.y), \
                    (window, "".join(top_level.lines)[-3000:])
        finally:
            top_level.close()
        for window in (first, second, notes):
            states = net_wm_state(s, window)
            for state in ("_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
                assert state in states, (window, states)
            assert "Client accepts input or input focus: False" in states, states
        lumox.wait_for_line(r"^\[LIFECYCLE-LOG\] creation: StatsWidgetWindow \(Clock Widget 1\) created with ID = \d+$")

        # The texts as assistive tools read them: the 24-hour time without
        # seconds, the 12-hour one with its am/pm, the generic card.
        def texts():
            return [name for role, name, _, _ in shown(s) if role == "label"]

        def expected_found():
            now = datetime.datetime.now()
            names = texts()
            times = {(now + datetime.timedelta(seconds=d)).strftime("%H:%M") for d in (-60, 0, 60)}
            return names if times & set(names) and "CLOCK" in names and "Shopping list" in names else None

        names = wait_until(expected_found, "the widgets' texts through the accessibility tree", s, timeout=40)
        assert "Native widget" in names and "DRAG" in names and "notes" in names, names
        assert "am" in names or "pm" in names, names
        assert any(re.fullmatch(r"[A-Z][a-z]+day, [ 1-3]\d [A-Z][a-z]+", n) for n in names), names
        s.screenshot("desktop_widgets.png")

        # A real drag of the first clock widget: 200 left and 100 down.
        drag(s, middle(first), (-200, 100))
        wait_until(lambda: widgets_in_file(s).get("clock_instances", [{}])[0].get("pos_x") == 300
                   and widgets_in_file(s)["clock_instances"][0].get("pos_y") == 300,
                   "the dragged clock widget's position saved", s)
        moved = s.find_window("Lumox Clock Widget 0")
        assert (moved.x, moved.y) == (first.x - 200, first.y + 100), moved

        # The generic widget: its instance gets the new x and y.
        drag(s, middle(notes), (150, -50))
        wait_until(lambda: widgets_in_file(s).get("instances", [{}])[0].get("x") == 450
                   and widgets_in_file(s)["instances"][0].get("y") == 350, "the generic widget's position saved", s)

        # Close Widget (the last item) on the second clock widget.
        choose_from_menu(s, second, ["Up", "Return"])
        wait_until(lambda: s.find_window("Lumox Clock Widget 1") is None or
                   not s.find_window("Lumox Clock Widget 1").mapped, "the closed widget's window gone", s)
        # The window may go before the settings file is written.
        wait_until(lambda: widgets_in_file(s).get("clock_count") == 1, "the closed widget's count written", s)
        file = widgets_in_file(s)
        assert file["clock_count"] == 1 and len(file["clock_instances"]) == 1, file
        lumox.wait_for_line(r"^\[WIDGET\] show_native_context_menu Close Widget clock_idx: 1$")

        # Lock Position (the second item): the badge turns at once.
        choose_from_menu(s, s.find_window("Lumox Clock Widget 0"), ["Down", "Down", "Return"])
        wait_until(lambda: widgets_in_file(s).get("locked") is True, "locked written", s)
        wait_until(lambda: "LOCKED" in texts() and "DRAG" not in texts(), "the badge to read LOCKED", s, timeout=20)
        s.screenshot("desktop_widgets_locked.png")

        # Click-through (the third item): clicks on the widget reach the desktop.
        root_clicks = subprocess.Popen(["xev", "-root", "-event", "button"], env=s.env(), stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        try:
            time.sleep(0.5)
            widget = s.find_window("Lumox Clock Widget 0")
            choose_from_menu(s, widget, ["Down", "Down", "Down", "Return"])
            wait_until(lambda: widgets_in_file(s).get("click_through") is True, "click_through written", s)
            time.sleep(0.3)
            s.click(*middle(widget))
            time.sleep(0.5)
        finally:
            root_clicks.terminate()
            out = root_clicks.communicate(timeout=5)[0]
        assert "root:(%d,%d)" % middle(widget) in out, out
        assert lumox.proc.poll() is None, lumox.stderr


def no_widget_no_window():
    with Session() as s:
        lumox = s.start_lumox()
        s.wait_for_window("Lumox Pill")
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        tree = s.x("xwininfo", "-root", "-tree")
        assert "Lumox Clock Widget" not in tree and "Lumox Generic Widget" not in tree, tree
        assert lumox.out_lines[0] == ("[WIDGET-DEBUG] update_widget_lifecycles: enabled=false, stats_enabled=false, "
                                      "clock_enabled=false => should_stats=false"), lumox.stdout
        assert "creation:" not in lumox.stdout, lumox.stdout


run([widgets_on_the_desktop, no_widget_no_window])
