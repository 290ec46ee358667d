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

from atspi_tree import applications, walk

ROLES = {"label", "static", "text", "image", "icon"}


def texts(out):
    def visit(node, role, states):
        if states.contains(pyatspi.STATE_SHOWING) and role in ROLES:
            try:
                x, y = node.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
            except Exception:  # noqa: BLE001
                x, y = -1, -1
            out.append([role, node.name, x, y])
    return visit


def main():
    if "--buttons" in sys.argv[2:]:
        ROLES.add("push button")
    out = []
    for app in applications(sys.argv[1]):
        walk(app, texts(out))
    print(json.dumps(out))


main()
