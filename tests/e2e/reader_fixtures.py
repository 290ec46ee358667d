"""The controls of the running program as a screen reader sees them, read
and driven through atspi_controls.py in the session's environment."""
import json
import os
import subprocess

from lumox_harness import poll
from media_fixtures import Player, system_python

HERE = os.path.dirname(os.path.abspath(__file__))


def reader_run(s, *args):
    """The tool's answer and what it wrote to its error stream."""
    out = subprocess.run([system_python(), os.path.join(HERE, "atspi_controls.py"), "Lumox", *args], env=s.env(),
                         capture_output=True, text=True, timeout=30)
    return out.stdout.strip(), out.stderr.strip()


def reader(s, *args):
    return reader_run(s, *args)[0]


def controls(s):
    """[[role, name, states, value, actions], ...] of every shown control."""
    try:
        return json.loads(reader(s, "list") or "[]")
    except ValueError:
        return []


def act(s, role, name, action):
    answer, errors = reader_run(s, "do", role, name, action)
    assert answer == "done", (role, name, action, answer, errors[-2000:], controls(s))


def focused(s):
    """(role, name) of the control that has the keyboard focus, or None."""
    for role, name, states, _value, _actions in controls(s):
        if "focused" in states:
            return role, name
    return None


def wait_focused(s, wanted, what):
    return poll(lambda: focused(s), lambda f: f == wanted, what)


def menu_items(s):
    return [name for role, name, *_ in controls(s) if role == "menu item"]


class FocusWatch(Player):
    """The controls that take the focus, as a reader hears of them: popup
    menus (a desktop widget's) are met only so."""

    def __init__(self, s):
        super().__init__([system_python(), os.path.join(HERE, "atspi_controls.py"), "Lumox", "focus-events"], s.env())
        self.wait_for_line("listening", timeout=30)

    def wait_for(self, check, what, timeout=10.0):
        """The first [role, name, menu items beside it] that passes check."""
        def found():
            for line in list(self.lines):
                if line.startswith("["):
                    event = json.loads(line)
                    if check(event):
                        return event
            return None
        return poll(found, bool, what, timeout=timeout, detail=lambda: "\n".join(self.lines))


def groups(s):
    """[[name, [names of the controls inside]], ...] of the shown named groups."""
    try:
        return json.loads(reader(s, "groups") or "[]")
    except ValueError:
        return []


CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "slider", "page tab", "entry", "text",
                 "menu item", "link", "spin button"}


class ReaderWatch(Player):
    """What a reader is told, in order: ["focus", role, name, description]
    as a control takes the focus, ["shown", role, name] as a notification
    shows. mark() starts a new stretch: wait_* look only after it."""

    def __init__(self, s):
        super().__init__([system_python(), os.path.join(HERE, "atspi_controls.py"), "Lumox", "reader-events"],
                         s.env())
        self.wait_for_line("listening", timeout=30)
        s._children.append(self.proc)
        self.start = 0

    def mark(self):
        self.start = len(self.lines)

    def wait_event(self, check, what, timeout=10.0):
        """The first event since the mark that passes check; the mark moves
        past it."""
        def found():
            lines = list(self.lines)
            for at in range(self.start, len(lines)):
                if lines[at].startswith("[") and check(json.loads(lines[at])):
                    return at, json.loads(lines[at])
            return None
        at, event = poll(found, bool, what, timeout=timeout,
                         detail=lambda: "\n".join(self.lines[self.start:]))
        self.start = at + 1
        return event

    def focus(self, check, what, timeout=10.0):
        """The next control to take the focus, which must pass check (a
        (role, name) tuple or a function of (role, name, description))."""
        want = check if callable(check) else (lambda role, name, _d: (role, name) == check)
        event = self.wait_event(lambda e: e[0] == "gone" or (e[0] == "focus" and e[1] in CONTROL_ROLES), what,
                                timeout)
        assert event[0] == "focus", f"{what}: the control that took the focus was gone as a reader asked: {event}"
        assert want(*event[1:]), f"{what}: the focus went to {event[1:]}"
        return event[1:]

    def shown(self, check, what, timeout=10.0):
        """The notification name since the mark that passes check."""
        return self.wait_event(lambda e: e[0] == "shown" and check(e[2]), what, timeout)[2]
