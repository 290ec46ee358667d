"""The walk over what assistive tools see that atspi_texts.py and
atspi_controls.py share (system Python, pyatspi)."""
import pyatspi


def applications(wanted):
    """The applications on the desktop named wanted (in any case)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and app.name.lower() == wanted.lower():
            yield app


def walk(node, visit, depth=0):
    """visit(node, role, states) for node and everything below it, in tree
    order; an element that goes away meanwhile is passed over with what is
    below it."""
    if node is None or depth > 80:
        return
    try:
        states = node.getState()
        role = node.getRoleName()
    except Exception:  # noqa: BLE001 - an element that went away meanwhile
        return
    try:
        visit(node, role, states)
    except Exception:  # noqa: BLE001 - went away while it was looked at
        return
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), visit, depth + 1)
        except Exception:  # noqa: BLE001
            pass
