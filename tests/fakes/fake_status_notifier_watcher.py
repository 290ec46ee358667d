#!/usr/bin/env python3
"""A tray host for tests: org.kde.StatusNotifierWatcher on the session bus
named by DBUS_SESSION_BUS_ADDRESS, with a host registered, so that programs
show their tray icons through it.

It prints "READY" once it owns the name, and "REGISTERED <service> <sender>"
for every item registered. Standard input takes one JSON object per line,
acting on the item registered last (or on "service" when given):

    {"tooltip": true}          -> "TOOLTIP <json [icon name, title, text]>"
    {"menu": true}             -> "MENU <json [[id, label], ...]>"
    {"click": "Quit Lumox"}    -> "CLICKED <id>" (the item's "clicked" event)
    {"activate": true}         -> "ACTIVATED" (a left click on the icon)

and answers "ERROR <text>" when the call failed.
"""
import json
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"

INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.items = []  # (service, sender)

    @dbus.service.method("org.freedesktop.DBus.Introspectable", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(NAME, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        self.items.append((str(service), str(sender)))
        say(f"REGISTERED {service} {sender}")
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(NAME, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    def _props(self):
        return {"RegisteredStatusNotifierItems": dbus.Array([s for s, _ in self.items], signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0)}

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self._props()[str(prop)]

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._props()


def item_address(watcher, service):
    """(bus name, object path) of an item: a service may be a bus name or a
    bus name followed by a path."""
    name, _, path = service.partition("/")
    return name, "/" + path if path else "/StatusNotifierItem"


def labels(layout):
    """[[id, label], ...] of a dbusmenu layout, depth first."""
    found = []
    ident, props, children = layout
    if "label" in props:
        found.append([int(ident), str(props["label"])])
    for child in children:
        found.extend(labels(child))
    return found


def handle(watcher, command):
    if not watcher.items and "service" not in command:
        raise RuntimeError("no item registered")
    name, path = item_address(watcher, command.get("service") or watcher.items[-1][0])
    item = watcher.bus.get_object(name, path, introspect=False)
    props = dbus.Interface(item, "org.freedesktop.DBus.Properties")
    if command.get("tooltip"):
        icon, _pixmaps, title, text = props.Get(ITEM_IFACE, "ToolTip", timeout=5)
        say("TOOLTIP " + json.dumps([str(icon), str(title), str(text)]))
    if command.get("activate"):
        dbus.Interface(item, ITEM_IFACE).Activate(dbus.Int32(0), dbus.Int32(0), timeout=5)
        say("ACTIVATED")
    if command.get("menu") or command.get("click"):
        menu_path = str(props.Get(ITEM_IFACE, "Menu", timeout=5))
        menu = dbus.Interface(watcher.bus.get_object(name, menu_path, introspect=False), MENU_IFACE)
        _revision, layout = menu.GetLayout(dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"), timeout=5)
        entries = labels(layout)
        if command.get("menu"):
            say("MENU " + json.dumps(entries))
        if command.get("click"):
            ids = [i for i, label in entries if label.replace("&", "") == command["click"]]
            if not ids:
                raise RuntimeError(f"no menu item {command['click']!r} in {entries}")
            # The program may end on this event: do not wait for an answer.
            menu.Event(dbus.Int32(ids[0]), "clicked", dbus.Int32(0, variant_level=1),
                       dbus.UInt32(int(time.time()) & 0xFFFFFFFF), ignore_reply=True)
            say(f"CLICKED {ids[0]}")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    bus.request_name(NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    loop = GLib.MainLoop()

    def on_input(source, _condition):
        line = source.readline()
        if not line:
            loop.quit()
            return False
        try:
            handle(watcher, json.loads(line))
        except Exception as e:  # noqa: BLE001 - report to the test
            say(f"ERROR {e}")
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    say("READY")
    loop.run()


if __name__ == "__main__":
    main()
