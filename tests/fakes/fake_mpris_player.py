#!/usr/bin/env python3
"""A scriptable MPRIS media player for tests, on the session bus named by
DBUS_SESSION_BUS_ADDRESS.

    fake_mpris_player.py [--name NAME] [--desktop-entry ENTRY] [--identity TEXT]

It owns org.mpris.MediaPlayer2.NAME and prints "READY <bus name> <unique name>"
once it is on the bus. Standard input takes one JSON object per line; every key
is optional and they apply in this order:

    {"tracks": [{"title": "A", "artist": ["B"], "album": "C", "length": 200.0,
                 "art_url": "file:///..."}, ...],   # replaces the playlist
     "track": 0,                                   # selects a track, position 0
     "status": "Playing" | "Paused" | "Stopped",
     "position": 12.5,                             # seconds
     "quit": true}

and is answered with "ACK". Every call it receives on the Player interface is
printed as "COMMAND <Method> [args]" (Seek offsets and positions in
microseconds) and does what a player does: PlayPause toggles, Next and
Previous move in the playlist, Seek moves the position (at least 0). While
playing, the position advances with the wall clock.
"""
import argparse
import json
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

ROOT_IFACE = "org.mpris.MediaPlayer2"
PLAYER_IFACE = "org.mpris.MediaPlayer2.Player"
PATH = "/org/mpris/MediaPlayer2"


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Player(dbus.service.Object):
    def __init__(self, bus, desktop_entry, identity):
        super().__init__(bus, PATH)
        self.desktop_entry = desktop_entry
        self.identity = identity
        self.tracks = []
        self.index = 0
        self.status = "Stopped"
        self._base = 0.0         # position (s) at _since
        self._since = time.monotonic()

    # --- state -----------------------------------------------------------
    def position(self):
        if self.status == "Playing":
            return self._base + (time.monotonic() - self._since)
        return self._base

    def set_position(self, seconds):
        self._base = max(0.0, seconds)
        self._since = time.monotonic()

    def set_status(self, status):
        if status == self.status:
            return
        self.set_position(self.position())
        self.status = status
        self.changed({"PlaybackStatus": dbus.String(status)})

    def select(self, index):
        if not self.tracks:
            return
        self.index = max(0, min(index, len(self.tracks) - 1))
        self.set_position(0.0)
        self.changed({"Metadata": self.metadata()})

    def metadata(self):
        md = dbus.Dictionary({}, signature="sv")
        if not self.tracks:
            return md
        t = self.tracks[self.index]
        md["mpris:trackid"] = dbus.ObjectPath(f"/org/lumox/track/{self.index}")
        if "title" in t:
            md["xesam:title"] = dbus.String(t["title"])
        if "artist" in t:
            artists = t["artist"] if isinstance(t["artist"], list) else [t["artist"]]
            md["xesam:artist"] = dbus.Array([dbus.String(a) for a in artists], signature="s")
        if "album" in t:
            md["xesam:album"] = dbus.String(t["album"])
        if "length" in t:
            md["mpris:length"] = dbus.Int64(int(t["length"] * 1_000_000))
        if "art_url" in t:
            md["mpris:artUrl"] = dbus.String(t["art_url"])
        return md

    def player_props(self):
        return {
            "PlaybackStatus": dbus.String(self.status),
            "Metadata": self.metadata(),
            "Position": dbus.Int64(int(self.position() * 1_000_000)),
            "Rate": dbus.Double(1.0),
            "Volume": dbus.Double(1.0),
            "CanGoNext": dbus.Boolean(True),
            "CanGoPrevious": dbus.Boolean(True),
            "CanPlay": dbus.Boolean(True),
            "CanPause": dbus.Boolean(True),
            "CanSeek": dbus.Boolean(True),
            "CanControl": dbus.Boolean(True),
        }

    def root_props(self):
        props = {"Identity": dbus.String(self.identity), "CanQuit": dbus.Boolean(False),
                 "CanRaise": dbus.Boolean(False), "HasTrackList": dbus.Boolean(False),
                 "SupportedUriSchemes": dbus.Array([], signature="s"),
                 "SupportedMimeTypes": dbus.Array([], signature="s")}
        if self.desktop_entry:
            props["DesktopEntry"] = dbus.String(self.desktop_entry)
        return props

    def changed(self, props):
        self.PropertiesChanged(PLAYER_IFACE, dbus.Dictionary(props, signature="sv"),
                               dbus.Array([], signature="s"))

    # --- org.freedesktop.DBus.Properties ---------------------------------
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, iface, name):
        props = self.player_props() if iface == PLAYER_IFACE else self.root_props()
        if name not in props:
            raise dbus.exceptions.DBusException("org.freedesktop.DBus.Error.InvalidArgs",
                                                f"no property {name}")
        return props[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, iface):
        if iface == PLAYER_IFACE:
            return self.player_props()
        if iface == ROOT_IFACE:
            return self.root_props()
        return {}

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ssv")
    def Set(self, iface, name, value):
        say(f"COMMAND Set {name}")

    @dbus.service.signal(dbus.PROPERTIES_IFACE, signature="sa{sv}as")
    def PropertiesChanged(self, iface, changed, invalidated):
        pass

    # --- org.mpris.MediaPlayer2.Player ------------------------------------
    @dbus.service.method(PLAYER_IFACE)
    def PlayPause(self):
        say("COMMAND PlayPause")
        self.set_status("Paused" if self.status == "Playing" else "Playing")

    @dbus.service.method(PLAYER_IFACE)
    def Play(self):
        say("COMMAND Play")
        self.set_status("Playing")

    @dbus.service.method(PLAYER_IFACE)
    def Pause(self):
        say("COMMAND Pause")
        self.set_status("Paused")

    @dbus.service.method(PLAYER_IFACE)
    def Stop(self):
        say("COMMAND Stop")
        self.set_status("Stopped")

    @dbus.service.method(PLAYER_IFACE)
    def Next(self):
        say("COMMAND Next")
        self.select(self.index + 1)

    @dbus.service.method(PLAYER_IFACE)
    def Previous(self):
        say("COMMAND Previous")
        self.select(self.index - 1)

    @dbus.service.method(PLAYER_IFACE, in_signature="x")
    def Seek(self, offset):
        say(f"COMMAND Seek {int(offset)}")
        self.set_position(self.position() + offset / 1_000_000)

    @dbus.service.method(PLAYER_IFACE, in_signature="ox")
    def SetPosition(self, track, position):
        say(f"COMMAND SetPosition {track} {int(position)}")
        self.set_position(position / 1_000_000)

    @dbus.service.method(PLAYER_IFACE, in_signature="s")
    def OpenUri(self, uri):
        say(f"COMMAND OpenUri {uri}")

    # --- org.mpris.MediaPlayer2 --------------------------------------------
    @dbus.service.method(ROOT_IFACE)
    def Raise(self):
        say("COMMAND Raise")

    @dbus.service.method(ROOT_IFACE)
    def Quit(self):
        say("COMMAND Quit")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", default="fakeplayer")
    parser.add_argument("--desktop-entry", default="")
    parser.add_argument("--identity", default="Fake Player")
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    player = Player(bus, args.desktop_entry, args.identity)
    bus_name = f"org.mpris.MediaPlayer2.{args.name}"
    name = dbus.service.BusName(bus_name, bus)  # noqa: F841 - holds the name

    def on_input(source, condition):
        line = source.readline()
        if not line:
            loop.quit()
            return False
        line = line.strip()
        if not line:
            return True
        try:
            cmd = json.loads(line)
        except ValueError as e:
            say(f"ERROR {e}")
            return True
        if "tracks" in cmd:
            player.tracks = cmd["tracks"]
            player.select(0)
        if "track" in cmd:
            player.select(int(cmd["track"]))
        if "status" in cmd:
            player.set_status(cmd["status"])
        if "position" in cmd:
            player.set_position(float(cmd["position"]))
        say("ACK")
        if cmd.get("quit"):
            loop.quit()
            return False
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    say(f"READY {bus_name} {bus.get_unique_name()}")
    loop.run()


if __name__ == "__main__":
    main()
