"""The controls of the running program as a screen reader sees them, read
and driven through atspi_controls.py in the session's environment."""
import json
import os
import subprocess

from lumox_harness import poll
from media_fixtures import Player, system_python

HERE = os.path.dirname(os.path.abspath(__file__))


def reader(s, *args):
    out = subprocess.run([system_python(), os.path.join(HERE, "atspi_controls.py"), "Lumox", *args], env=s.env(),
                         capture_output=True, text=True, timeout=30)
    return out.stdout.strip()


def controls(s):
    """[[role, name, states, value, actions], ...] of every shown control."""
    try:
        return json.loads(reader(s, "list") or "[]")
    except ValueError:
        return []


def act(s, role, name, action):
    assert reader(s, "do", role, name, action) == "done", (role, name, action, controls(s))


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
