"""Prints one line per accessible object of the named application:
role<TAB>name. Run with the session's DBUS_SESSION_BUS_ADDRESS."""
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        print(f"{node.getRoleName()}\t{node.name}", flush=True)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)
    except Exception as e:  # noqa: BLE001 - objects may vanish while we walk
        print(f"error\t{e}", file=sys.stderr)


desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name == sys.argv[1]:
        walk(app)
