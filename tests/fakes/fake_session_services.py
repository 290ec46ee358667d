#!/usr/bin/env python3
"""Fake logind and screen saver on a private D-Bus bus, for the lock-screen
and keep-awake backends.

Serves org.freedesktop.login1 (Manager.GetSessionByPID, Manager.Inhibit,
the session's LockedHint property) and org.freedesktop.ScreenSaver
(GetActive, Inhibit, UnInhibit) on the bus of DBUS_SESSION_BUS_ADDRESS, and a
control object org.lumox.FakeControl at /control through which a test sets
the state (a change is signalled as the services do) and reads the calls
made (one text per call, in order) and the inhibitors still held. Prints "ready" on standard output once every name is
owned.
"""
import os
import select
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SESSION_PATH = "/org/freedesktop/login1/session/_31"


class State:
    locked = False
    saver_active = False
    calls = []
    sleep_pipes = []          # read ends; EOF once the client closed its copy
    cookies = {}              # cookie -> who
    next_cookie = 7
    grant_sleep = True
    grant_display = True


class Manager(dbus.service.Object):
    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        State.calls.append("GetSessionByPID")
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.method("org.freedesktop.login1.Manager", in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        State.calls.append(f"Inhibit {what} {who} {mode}")
        if not State.grant_sleep:
            raise dbus.exceptions.DBusException("denied", name="org.freedesktop.DBus.Error.AccessDenied")
        r, w = os.pipe()
        State.sleep_pipes.append(r)
        fd = dbus.types.UnixFd(w)  # dup'ed for sending
        os.close(w)
        return fd


class Session(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        State.calls.append(f"Get {interface} {name}")
        if interface == "org.freedesktop.login1.Session" and name == "LockedHint":
            return dbus.Boolean(State.locked)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")


class ScreenSaver(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.ScreenSaver", signature="b")
    def ActiveChanged(self, active):
        pass

    @dbus.service.method("org.freedesktop.ScreenSaver", out_signature="b")
    def GetActive(self):
        State.calls.append("GetActive")
        return State.saver_active

    @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="ss", out_signature="u")
    def Inhibit(self, who, why):
        State.calls.append(f"ScreenSaver.Inhibit {who}")
        if not State.grant_display:
            raise dbus.exceptions.DBusException("denied", name="org.freedesktop.DBus.Error.AccessDenied")
        cookie = State.next_cookie
        State.next_cookie += 1
        State.cookies[cookie] = who
        return dbus.UInt32(cookie)

    @dbus.service.method("org.freedesktop.ScreenSaver", in_signature="u")
    def UnInhibit(self, cookie):
        State.calls.append(f"ScreenSaver.UnInhibit {int(cookie)}")
        State.cookies.pop(int(cookie), None)


class Control(dbus.service.Object):
    @dbus.service.method("org.lumox.FakeControl", in_signature="b")
    def SetLocked(self, value):
        """Sets the session's LockedHint; a change is signalled as logind
        does (PropertiesChanged with the new value)."""
        if State.locked != bool(value):
            State.locked = bool(value)
            State.session.PropertiesChanged("org.freedesktop.login1.Session",
                                            {"LockedHint": dbus.Boolean(State.locked)}, dbus.Array([], "s"))

    @dbus.service.method("org.lumox.FakeControl", in_signature="b")
    def SetScreenSaverActive(self, value):
        """Sets the screen saver's state; a change is signalled (ActiveChanged)."""
        if State.saver_active != bool(value):
            State.saver_active = bool(value)
            State.saver.ActiveChanged(State.saver_active)

    @dbus.service.method("org.lumox.FakeControl", in_signature="sas")
    def SendSessionProperties(self, changed, invalidated):
        """Signals other session properties as changed (an idle hint),
        with no change of the lock."""
        State.session.PropertiesChanged("org.freedesktop.login1.Session",
                                        {name: dbus.Boolean(True) for name in changed}, dbus.Array(invalidated, "s"))

    @dbus.service.method("org.lumox.FakeControl", in_signature="bb")
    def SetGrants(self, sleep, display):
        State.grant_sleep, State.grant_display = bool(sleep), bool(display)

    @dbus.service.method("org.lumox.FakeControl", out_signature="as")
    def Calls(self):
        return State.calls

    @dbus.service.method("org.lumox.FakeControl", out_signature="ii")
    def Held(self):
        """Sleep inhibitors and display cookies still held."""
        open_pipes = []
        for r in State.sleep_pipes:
            readable, _, _ = select.select([r], [], [], 0)
            if readable and os.read(r, 1) == b"":
                os.close(r)
            else:
                open_pipes.append(r)
        State.sleep_pipes = open_pipes
        return len(open_pipes), len(State.cookies)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    names = [dbus.service.BusName(n, bus) for n in
             ("org.freedesktop.login1", "org.freedesktop.ScreenSaver", "org.lumox.FakeControl")]
    Manager(bus, "/org/freedesktop/login1")
    State.session = Session(bus, SESSION_PATH)
    State.saver = ScreenSaver(bus, "/org/freedesktop/ScreenSaver")
    Control(bus, "/control")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    sys.exit(main())
