"""Reads and drives the controls that assistive tools see in the windows of
one application, as a screen reader does. Run with the system Python (it
needs pyatspi) in the environment of the session under test:

    atspi_controls.py <application> list
        JSON [[role, name, states, value, actions], ...] of every showing
        control; states is a list of "checked", "focused", "selected".
    atspi_controls.py <application> do <role> <name> <action>
        runs the action (Press, Toggle, SetFocus, ...) of the first control
        with that role and name ("*": any name), shown or scrolled out of
        view (as a reader walks the whole tree); prints "done" or why not.
    atspi_controls.py <application> set <role> <name> <value>
        sets the value of that control (a slider); prints "done" or why not.
    atspi_controls.py <application> window-do <name> <action>
        runs the action (ShowMenu, ...) of the window of that name.
    atspi_controls.py <application> extents
        JSON [[role, name, screen, window, size, hit], ...] of every showing
        control: its extents in screen and in window coordinates ([x, y,
        width, height]), its size, and [[role, name], ...] of the element
        that its window finds at the control's middle and of that element's
        ancestors below the window (where a reader's click lands).
    atspi_controls.py <application> focus-events
        prints "listening", then a JSON [role, name, [menu items beside it]]
        for each control of the application that takes the focus, until
        stopped: popup menus are not children of the application, a reader
        meets them by their focus.
    atspi_controls.py <application> reader-events
        prints "listening", then, until stopped, what a reader is told: a
        JSON ["focus", role, name, description] for each control that takes
        the focus (["gone", event, why] when that control is no longer
        there as the event is read) and ["shown", role, name] for each notification or alert
        that shows (a reader speaks one as it appears).
    atspi_controls.py <application> groups
        JSON [[name, [names of the controls inside]], ...] of every showing
        named group (a panel with a name).
"""
import json
import sys

import pyatspi

from atspi_tree import applications, walk

CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "slider", "page tab", "entry",
                 "text", "menu item", "link", "spin button"}
STATES = (("checked", pyatspi.STATE_CHECKED), ("focused", pyatspi.STATE_FOCUSED),
          ("selected", pyatspi.STATE_SELECTED))


def controls(node, out):
    """(node, showing) of every control at or below node."""
    def visit(child, role, states):
        if role in CONTROL_ROLES and (role != "text" or states.contains(pyatspi.STATE_EDITABLE)):
            out.append((child, states.contains(pyatspi.STATE_SHOWING)))
    walk(node, visit)


def describe(node):
    states = node.getState()
    value = None
    try:
        value = node.queryValue().currentValue
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    return [node.getRoleName(), node.name, [n for n, s in STATES if states.contains(s)], value, actions]


def find(all_controls, role, name):
    """The first control of that role and name ("*": any name; "Name*":
    a name that starts so)."""
    for node, _showing in all_controls:
        if node.getRoleName() != role:
            continue
        if name in ("*", node.name) or (name.endswith("*") and (node.name or "").startswith(name[:-1])):
            return node
    return None


def run_action(node, wanted):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return f"{node.name!r} has no actions"
    for i in range(action.nActions):
        if action.getName(i).lower() == wanted.lower():
            action.doAction(i)
            return "done"
    return f"{node.name!r} has no action {wanted!r}"


def window_of(node):
    while node.parent is not None and node.parent.getRoleName() != "application":
        node = node.parent
    return node


def extents(node):
    component = node.queryComponent()
    screen = component.getExtents(pyatspi.DESKTOP_COORDS)
    window = component.getExtents(pyatspi.WINDOW_COORDS)
    middle = (screen.x + screen.width // 2, screen.y + screen.height // 2)
    top = window_of(node)
    hit, chain = top.queryComponent().getAccessibleAtPoint(*middle, pyatspi.DESKTOP_COORDS), []
    while hit is not None and hit != top and len(chain) < 80:
        chain.append([hit.getRoleName(), hit.name])
        hit = hit.parent
    return [node.getRoleName(), node.name, list(screen), list(window), list(component.getSize()), chain]


def watch_focus(wanted):
    def focused(event):
        if not event.detail1:
            return
        try:
            node = event.source
            if node.getApplication().name.lower() != wanted:
                return
            parent = node.parent
            items = [parent.getChildAtIndex(i) for i in range(parent.childCount)] if parent else []
            beside = [c.name for c in items if c is not None and c.getRoleName() == "menu item"]
            print(json.dumps([node.getRoleName(), node.name, beside]), flush=True)
        except Exception:  # noqa: BLE001 - went away meanwhile
            pass
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    print("listening", flush=True)
    pyatspi.Registry.start()


def watch_reader(wanted):
    def ours(node):
        return node.getApplication().name.lower() == wanted

    def focused(event):
        if not event.detail1:
            return
        try:
            if event.host_application.name.lower() != wanted:
                return
        except Exception:  # noqa: BLE001 - an application that went away
            return
        try:
            # A reader asks after the control as it hears of it: one that is
            # gone by then is not read at all.
            node = event.source
            if node.getState().isEmpty():
                raise LookupError("no states")
            print(json.dumps(["focus", node.getRoleName(), node.name, node.description]), flush=True)
        except Exception as gone:  # noqa: BLE001
            print(json.dumps(["gone", event.type, str(gone)[:200]]), flush=True)

    def shown(event):
        try:
            node = event.source
            if event.detail1 and node.getRoleName() in ("notification", "alert") and ours(node):
                print(json.dumps(["shown", node.getRoleName(), node.name]), flush=True)
        except Exception:  # noqa: BLE001
            pass
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    # As a reader does: the names it reads follow their changes (they are
    # kept on this side and refreshed by these events).
    pyatspi.Registry.registerEventListener(lambda _e: None, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    print("listening", flush=True)
    pyatspi.Registry.start()


def groups(node, out):
    def visit(child, role, states):
        if role == "panel" and child.name and states.contains(pyatspi.STATE_SHOWING):
            inside = []
            controls(child, inside)
            out.append([child.name, [c.name for c, showing in inside if showing]])
    walk(node, visit)


def main():
    wanted, command = sys.argv[1].lower(), sys.argv[2]
    if command == "focus-events":
        watch_focus(wanted)
        return
    if command == "reader-events":
        watch_reader(wanted)
        return
    found = []
    for app in applications(wanted):
        controls(app, found)
    if command == "window-do":
        for app in applications(wanted):
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == sys.argv[3]:
                    print(run_action(window, sys.argv[4]))
                    return
        print(f"no window named {sys.argv[3]!r}")
        return
    if command == "groups":
        out = []
        for app in applications(wanted):
            groups(app, out)
        print(json.dumps(out))
        return
    if command == "list":
        out = []
        for node, showing in found:
            if not showing:
                continue
            try:
                out.append(describe(node))
            except Exception:  # noqa: BLE001 - went away meanwhile
                pass
        print(json.dumps(out))
        return
    if command == "extents":
        out = []
        for node, showing in found:
            try:
                if showing:
                    out.append(extents(node))
            except Exception:  # noqa: BLE001 - went away meanwhile
                pass
        print(json.dumps(out))
        return
    role, name = sys.argv[3], sys.argv[4]
    node = find(found, role, name)
    if node is None:
        print(f"no {role} named {name!r}")
        return
    if command == "do":
        print(run_action(node, sys.argv[5]))
    elif command == "set":
        node.queryValue().currentValue = float(sys.argv[5])
        print("done")


main()
