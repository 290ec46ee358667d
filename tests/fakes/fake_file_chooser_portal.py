#!/usr/bin/env python3
"""A fake desktop portal with only the FileChooser interface, on the bus of
DBUS_SESSION_BUS_ADDRESS.

org.freedesktop.portal.Desktop at /org/freedesktop/portal/desktop serves
org.freedesktop.portal.FileChooser.OpenFile(parent, title, options): it makes
the request object at the path the portal documents
(/org/freedesktop/portal/desktop/request/<sender>/<handle_token>), returns
it, and then emits that object's Response signal with the next answer of the
JSON list in the file named by --answers, read at each call:
{"response": 0, "uris": ["file:///..."]} (chosen), {"response": 1}
(cancelled), {"response": 2} (failed), {"hold": true} (never answers).
Without an entry it answers 1. Every call is appended to the --log file as
one JSON line {"parent", "title", "options"} (filters as nested lists).
Prints "ready" once the name is owned.
"""
import argparse
import json

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

from portal_request import PATH, Request, plain

BUS_NAME = "org.freedesktop.portal.Desktop"


class Portal(dbus.service.Object):
    def __init__(self, bus, answers, log):
        super().__init__(bus, PATH)
        self.bus = bus
        self.answers_file = answers
        self.log = log
        self.calls = 0
        self.requests = []

    def next_answer(self):
        answers = []
        if self.answers_file:
            with open(self.answers_file) as f:
                answers = json.load(f)
        answer = answers[self.calls] if self.calls < len(answers) else {"response": 1}
        self.calls += 1
        return answer

    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender=None):
        with open(self.log, "a") as f:
            f.write(json.dumps({"parent": str(parent), "title": str(title), "options": plain(options)}) + "\n")
        request = Request(self.bus, sender, str(options.get("handle_token", "t%d" % self.calls)))
        self.requests.append(request)
        answer = self.next_answer()
        if not answer.get("hold"):
            results = {}
            if "uris" in answer:
                results["uris"] = dbus.Array(answer["uris"], signature="s")
            request.respond_later(answer.get("response", 0), results)
        return dbus.ObjectPath(request.path)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.UInt32(3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answers", default="")
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(BUS_NAME, bus)
    portal = Portal(bus, args.answers, args.log)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, portal


main()
