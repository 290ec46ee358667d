"""Prints, as JSON, the texts and pictures that assistive tools see in the
windows of one application: [[role, name, x, y], ...] for every showing
element with the role text or image. Run with the system Python (it needs
pyatspi) in the environment of the session under test:

    atspi_texts.py <application name> [--buttons]

With --buttons the push buttons are listed too, by their names.
"""
import json
import sys

import pyatspi


ROLES = {"label", "static", "text", "image", "icon"}


def walk(node, out, depth=0):
    if node is None or depth > 80:
        return
    try:
        states = node.getState()
        role = node.getRoleName()
        showing = states.contains(pyatspi.STATE_SHOWING)
    except Exception:  # noqa: BLE001 - an element that went away meanwhile
        return
    if showing and role in ROLES:
        try:
            x, y = node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
        except Exception:  # noqa: BLE001
            x, y = -1, -1
        out.append([role, node.name, x, y])
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), out, depth + 1)
        except Exception:  # noqa: BLE001
            pass


def main():
    wanted = sys.argv[1].lower()
    if "--buttons" in sys.argv[2:]:
        ROLES.add("push button")
    out = []
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and app.name.lower() == wanted:
            walk(app, out)
    print(json.dumps(out))


main()
