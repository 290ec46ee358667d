#!/usr/bin/env python3
"""A fake desktop portal with the GlobalShortcuts and Screenshot interfaces,
on the bus of DBUS_SESSION_BUS_ADDRESS; --without NAME leaves one out (a call
to it then fails with UnknownMethod, as a portal without it answers).

org.freedesktop.portal.Desktop at /org/freedesktop/portal/desktop:
- GlobalShortcuts.CreateSession(options): makes the request object at the
  documented path (.../request/<sender>/<handle_token>) and a session at
  .../session/<sender>/<session_handle_token>, answers with the session's
  handle. BindShortcuts(session, shortcuts, parent, options) binds them all
  and answers with them. Session.Close() closes the session.
- Screenshot.Screenshot(parent, options): writes a 64x48 PNG of one colour
  (--colour RRGGBB) into --folder and answers with its file:// address.
- org.freedesktop.host.portal.Registry.Register(app_id, options) notes the id.

What real portals answer, on request: --session-answer N answers CreateSession
with Response N (a GlobalShortcuts backend missing behind the portal answers
2; -1: never answers); --bind-none binds nothing and answers 0 with no shortcuts (a portal that
has no application id for the caller); --screenshot-unanswered never answers
a screenshot (a permission dialog nobody sees) and prints "REQUEST-CLOSED
<path>" when the caller closes the request; --screenshot-file PATH names
that file as the screenshot instead of writing one.

Prints one line per event on standard output: "READY", "CREATED <session>",
"BOUND <session> <json [[id, {description, preferred_trigger}], ...]>",
"CLOSED <session>", "SCREENSHOT <json options> <file>", "REGISTERED <app id>". Reads JSON commands
on standard input: {"activate": ID} emits Activated (and Deactivated) of the
shortcut ID on the newest open session and prints "ACTIVATED <session> ID".
"""
import argparse
import json
import os
import struct
import sys
import zlib

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

from portal_request import PATH, Request, element, plain

BUS_NAME = "org.freedesktop.portal.Desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REGISTRY = "org.freedesktop.host.portal.Registry"


def say(*parts):
    print(" ".join(str(p) for p in parts), flush=True)


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path, self.portal, self.shortcuts = path, portal, []

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        say("CLOSED", self.path)
        self.portal.sessions.remove(self)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, args):
        super().__init__(bus, PATH)
        self.bus, self.args = bus, args
        self.sessions, self.requests, self.shots = [], [], 0

    def answer(self, sender, options, response, results):
        request = Request(self.bus, sender, options.get("handle_token", "t"),
                          on_close=lambda path: say("REQUEST-CLOSED", path))
        self.requests.append(request)
        if response is not None:
            request.respond_later(response, results)
        return dbus.ObjectPath(request.path)

    def refuse_if_left_out(self, interface):
        if interface in self.args.without:
            raise dbus.exceptions.DBusException("No such interface", name="org.freedesktop.DBus.Error.UnknownMethod")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.refuse_if_left_out(SHORTCUTS)
        path = "%s/session/%s/%s" % (PATH, element(sender), options.get("session_handle_token", "s"))
        if self.args.session_answer:
            say("REFUSED", path)
            answer = self.args.session_answer
            return self.answer(sender, options, None if answer < 0 else answer, {})
        self.sessions.append(Session(self.bus, path, self))
        say("CREATED", path)
        return self.answer(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        self.refuse_if_left_out(SHORTCUTS)
        found = [s for s in self.sessions if s.path == str(session)]
        if not found:
            return self.answer(sender, options, 2, {})
        found[0].shortcuts = [] if self.args.bind_none else plain(shortcuts)
        say("BOUND", session, json.dumps(found[0].shortcuts))
        bound = dbus.Array([dbus.Struct((dbus.String(i), dbus.Dictionary(
            {"description": dbus.String(p.get("description", "")),
             "trigger_description": dbus.String(p.get("preferred_trigger", ""))}, signature="sv")))
            for i, p in found[0].shortcuts], signature="(sa{sv})")
        return self.answer(sender, options, 0, {"shortcuts": bound})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o", sender_keyword="sender")
    def Screenshot(self, parent, options, sender=None):
        self.refuse_if_left_out(SCREENSHOT)
        if self.args.screenshot_unanswered:
            say("SCREENSHOT-WAITING", json.dumps(plain(options)))
            return self.answer(sender, options, None, {})
        self.shots += 1
        path = self.args.screenshot_file or os.path.join(self.args.folder, "portal-shot-%d.png" % self.shots)
        if not self.args.screenshot_file:
            with open(path, "wb") as f:
                f.write(png(64, 48, bytes.fromhex(self.args.colour)))
        say("SCREENSHOT", json.dumps(plain(options)), path)
        return self.answer(sender, options, 0, {"uri": dbus.String("file://" + path)})

    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="")
    def Register(self, app_id, options):
        self.refuse_if_left_out(REGISTRY)
        say("REGISTERED", app_id)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.UInt32(1)

    def command(self, line):
        cmd = json.loads(line)
        if "activate" in cmd and self.sessions:
            session = self.sessions[-1].path
            stamp = dbus.UInt64(1000)
            self.Activated(dbus.ObjectPath(session), cmd["activate"], stamp, dbus.Dictionary({}, signature="sv"))
            self.Deactivated(dbus.ObjectPath(session), cmd["activate"], stamp, dbus.Dictionary({}, signature="sv"))
            say("ACTIVATED", session, cmd["activate"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--without", action="append", default=[])
    parser.add_argument("--folder", default="/tmp")
    parser.add_argument("--colour", default="2a7fd4")
    parser.add_argument("--session-answer", type=int, default=0)
    parser.add_argument("--bind-none", action="store_true")
    parser.add_argument("--screenshot-unanswered", action="store_true")
    parser.add_argument("--screenshot-file", default="")
    args = parser.parse_args()
    args.without = [w if w.startswith("org.") else "org.freedesktop.portal." + w for w in args.without]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, args)
    name = dbus.service.BusName(BUS_NAME, bus)

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        if line.strip():
            portal.command(line)
        return True

    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    say("READY")
    loop.run()
    del name


main()
