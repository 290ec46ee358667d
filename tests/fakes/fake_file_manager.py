#!/usr/bin/env python3
"""A stand-in file manager on the session bus.

    fake_file_manager.py RECORD [DELAY]

Owns org.freedesktop.FileManager1 and appends the URIs of every ShowItems
call to RECORD, one per line, after waiting DELAY seconds (to play a file
manager that does not answer in time). Prints "ready" once the name is owned.
"""
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

RECORD = sys.argv[1]
DELAY = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
IFACE = "org.freedesktop.FileManager1"


class FileManager(dbus.service.Object):
    @dbus.service.method(IFACE, in_signature="ass", out_signature="")
    def ShowItems(self, uris, startup_id):
        if DELAY:
            time.sleep(DELAY)
        with open(RECORD, "a", encoding="utf-8") as f:
            for uri in uris:
                f.write(uri + "\n")


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName(IFACE, bus)
FileManager(bus, "/org/freedesktop/FileManager1")
print("ready", flush=True)
GLib.MainLoop().run()
