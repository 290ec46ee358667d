"""A Wayland session (XDG_SESSION_TYPE=wayland; the windows still go to the X
display, as on XWayland) with a fake desktop portal on the private bus
(tests/fakes/fake_desktop_portal.py): the shortcuts are bound through the
GlobalShortcuts portal with their texts as preferred triggers and no X11 key
grab, an activation fires the shortcut's action, a shortcut recorded anew is
bound again in a new session, and the quick screenshot is the portal's picture
saved in the captures folder under the capture's name. A portal without those
interfaces, or one that never answers, leaves the X11 grabs, said once; without
the Screenshot portal nothing is captured (the X root shows only X11 windows)."""
import json
import os
import re
import subprocess
import time

from desktop_fixtures import X_KEYS, fired, press
from lumox_harness import Session, poll, run
from media_fixtures import Player, accessibility_env, start_accessibility, system_python
from panels_fixtures import wait_for
from settings_fixtures import position_of, sidebar_of, wait_for_file, write_settings
from test_shortcuts_page import on_row

HERE = os.path.dirname(os.path.abspath(__file__))
PORTAL = os.path.join(HERE, "..", "fakes", "fake_desktop_portal.py")
NAME = re.compile(r"^Lumox Screenshot \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$")
SHORTCUTS = {"toggle_lumox": "", "tab_clock": "Control+Alt+3", "open_settings": "Control+Alt+O",
             "quick_screenshot": "Control+Alt+S"}
WAYLAND = {"XDG_SESSION_TYPE": "wayland"}


class FakePortal(Player):
    def __init__(self, s, *args):
        self.folder = os.path.join(s.tmp, "portal")
        os.makedirs(self.folder, exist_ok=True)
        super().__init__([system_python(), PORTAL, "--folder", self.folder, *args], s.env())
        self.wait_for_line("READY")
        s._children.append(self.proc)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()

    def bound(self, after=0):
        """(session, {id: preferred trigger}) of the next binding after line `after`."""
        line = self.wait_for_line("BOUND ", after=after, timeout=15)
        _, session, shortcuts = line.split(" ", 2)
        return session, {i: p["preferred_trigger"] for i, p in json.loads(shortcuts)}


def x11_grab_taken(s, mods, key):
    out = subprocess.run([X_KEYS, "taken", mods, key], env=s.env(), capture_output=True, text=True, timeout=10)
    return out.stdout.strip() == "TAKEN"


def captures(s):
    folder = os.path.join(s.home, "Pictures", "Lumox Captures")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def shortcuts_and_screenshot_through_the_portal():
    with Session(compositor=True) as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": SHORTCUTS})
        portal = FakePortal(s, "--colour", "c0ffee")
        lumox = s.start_lumox(**accessibility_env(), **WAYLAND)
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")

        session, triggers = portal.bound()
        assert triggers == {"tab_clock": "CTRL+ALT+3", "open_settings": "CTRL+ALT+o",
                            "quick_screenshot": "CTRL+ALT+s"}, triggers
        lumox.wait_for_line(r"^\[HOTKEY\] The desktop portal bound 3 of 3 shortcuts$")
        assert not x11_grab_taken(s, "ctrl+alt", "3")

        # An activation fires the shortcut's action.
        portal.send(activate="tab_clock")
        poll(lambda: fired(lumox), lambda ids: ids == [103], "the clock hotkey fired", detail=lambda: lumox.stdout)

        # The quick screenshot: the portal's picture, under the capture's
        # name in the captures folder; the portal's own file goes.
        portal.send(activate="quick_screenshot")
        shots = poll(lambda: captures(s), lambda names: len(names) == 1, "a capture saved")
        assert NAME.match(shots[0]), shots
        picture = os.path.join(s.home, "Pictures", "Lumox Captures", shots[0])
        assert s.x("identify", "-format", "%m %wx%h", picture).strip() == "PNG 64x48"
        assert s.pixel(picture, 5, 5) == (0xc0, 0xff, 0xee)
        options = json.loads(portal.wait_for_line("SCREENSHOT ").split(" ", 1)[1].rsplit(" ", 1)[0])
        assert options["interactive"] is False, options
        assert os.listdir(portal.folder) == [], os.listdir(portal.folder)

        # Recording a new combination for Open Clock: the session is closed
        # while the keys are recorded, then the new set is bound in a new one.
        portal.send(activate="open_settings")
        window = s.wait_for_window("Lumox Settings")
        wait_for(s, lambda t: "Keyboard Shortcuts" in t, "the sidebar lists the page", timeout=20)
        x, y = position_of(s, "Keyboard Shortcuts", sidebar_of(window))
        s.click(x + 10, y + 8)
        wait_for(s, lambda t: "SHORTCUT STUDIO" in t and "Open Clock" in t, "the Keyboard Shortcuts page shows")
        mark = len(portal.lines)
        s.click(*on_row(s, window, "Open Clock", "Control+Alt+3"))
        lumox.wait_for_line(r"^\[SHORTCUT\] Recording shortcut for: tab_clock$")
        assert portal.wait_for_line("CLOSED ", after=mark) == "CLOSED " + session
        s.xdotool("key", "ctrl+shift+1")
        lumox.wait_for_line(r"^\[HOOK\] Captured shortcut: Control\+Shift\+1$")
        wait_for_file(s, lambda d: d.get("shortcuts", {}).get("tab_clock") == "Control+Shift+1", "stored")
        again, triggers = portal.bound(after=mark)
        assert again != session
        assert triggers["tab_clock"] == "CTRL+SHIFT+1", triggers
        portal.send(activate="tab_clock")
        poll(lambda: fired(lumox).count(103), lambda n: n == 2, "the clock hotkey fired again")
        assert not [l for l in lumox.out_lines if "using X11" in l or "capturing the X11" in l], lumox.stdout
        assert lumox.proc.poll() is None, lumox.stderr


def without_the_interfaces_the_x11_grabs_hold_the_keys_and_nothing_is_captured():
    with Session() as s:
        write_settings(s, {"shortcuts": SHORTCUTS})
        FakePortal(s, "--without", "GlobalShortcuts", "--without", "Screenshot")
        lumox = s.start_lumox(**WAYLAND)
        lumox.wait_for_line(r"^\[HOTKEY\] No GlobalShortcuts desktop portal \(org\.freedesktop\.DBus\.Error\."
                            r"UnknownMethod\): using X11 key grabs, which see keys only while an X11 window has "
                            r"focus$", timeout=20)
        poll(lambda: x11_grab_taken(s, "ctrl+alt", "s"), bool, "the X11 grab is held")
        # The X root of XWayland holds only the X11 windows over black: no
        # picture is saved as if it were the screen.
        for _ in range(2):
            since = time.monotonic()
            press(s, lumox, "ctrl+alt+s", 200)
            lumox.wait_for_line_after(r"^\[CAPTURE\] No Screenshot desktop portal \(org\.freedesktop\.DBus\."
                                      r"Error\.UnknownMethod\): the screen cannot be captured on this Wayland "
                                      r"session$", since)
        assert captures(s) == [], captures(s)
        said = [l for l in lumox.out_lines if l.startswith("[HOTKEY] No GlobalShortcuts")]
        assert len(said) == 1, said


def a_portal_that_never_answers_leaves_the_x11_grabs():
    # The shortcuts session is never answered (a back end that hangs): after
    # 10 s the X11 grabs take over; the island works meanwhile.
    with Session() as s:
        write_settings(s, {"shortcuts": SHORTCUTS})
        FakePortal(s, "--session-answer", "-1")
        lumox = s.start_lumox(**WAYLAND)
        lumox.wait_for_line(r"^\[HOTKEY\] The desktop portal's shortcuts session failed \(no answer within 10 s\): "
                            r"using X11 key grabs", timeout=25)
        poll(lambda: x11_grab_taken(s, "ctrl+alt", "s"), bool, "the X11 grab is held")


if __name__ == "__main__":
    run([shortcuts_and_screenshot_through_the_portal, without_the_interfaces_the_x11_grabs_hold_the_keys_and_nothing_is_captured,
         a_portal_that_never_answers_leaves_the_x11_grabs])
