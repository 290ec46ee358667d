"""Ending the program while everything is alive: the settings window open,
two desktop clock widgets, a player followed by the media worker, files on
the shelf, a tray host, and a calendar download that the server never
answers. Each way out (SIGTERM, Ctrl+C's SIGINT, the tray's "Quit Lumox"
and the X server going away) ends the process itself with its code (0, or 1
when the display is lost), never by a signal, and leaves settings.json and
native-shelf.json as they were."""
import json
import os
import signal
import socket
import threading

from desktop_fixtures import TrayHost
from lumox_harness import BIN, Process, Session, poll, run
from media_fixtures import FakePlayer
from settings_fixtures import write_settings

TRACK = {"tracks": [{"title": "Busy Song", "artist": ["Busy"], "album": "Busy", "length": 600.0}],
         "status": "Playing"}


class SilentServer:
    """Accepts connections on 127.0.0.1 and never answers them."""

    def __init__(self):
        self.socket = socket.create_server(("127.0.0.1", 0))
        self.url = f"http://127.0.0.1:{self.socket.getsockname()[1]}/calendar.ics"
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.held.append(connection)

    def close(self):
        self.socket.close()
        for c in self.held:
            c.close()


def start_busy(s, server):
    """Starts lumox with every window and worker alive; returns it and the
    two files it must leave as they were."""
    settings = write_settings(s, {
        "media": {"calendar_url": server.url},
        "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 2},
        "appearance": {"custom_name": "Busy"},
    })
    shelf_file = os.path.join(s.tmp, "shelved.txt")
    with open(shelf_file, "w") as f:
        f.write("on the shelf\n")
    shelf = os.path.join(os.path.dirname(settings), "native-shelf.json")
    with open(shelf, "w") as f:
        json.dump([{"id": "file://" + shelf_file, "name": "shelved.txt", "path": shelf_file, "size": 13,
                    "is_image": False, "is_video": False}], f)
    files = {path: open(path).read() for path in (settings, shelf)}

    tray = TrayHost(s)
    player = FakePlayer(s, name="busyplayer")
    player.send(**TRACK)
    lumox = s.start_lumox()
    lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
    s.wait_for_window("Lumox Clock Widget 1")
    # A second start shows this copy's settings window and ends.
    second = Process([os.path.abspath(BIN)], s.env())
    assert second.proc.wait(30) == 0, second.stderr
    s.wait_for_window("Lumox Settings")
    # The calendar worker's first read is under way (the server holds it).
    poll(lambda: len(server.held), lambda n: n >= 1, "the calendar download starts", timeout=20)
    poll(tray.registrations, lambda r: len(r) == 1, "the tray icon is registered")
    return lumox, tray, files


def ended_cleanly(lumox, code, files, how):
    status = lumox.proc.wait(15)
    assert status == code, (how, status, lumox.stderr[-3000:])
    for path, text in files.items():
        with open(path) as f:
            now = f.read()
        assert json.loads(now) == json.loads(text), (how, path, now)


def case(how, end, code=0):
    server = SilentServer()
    try:
        with Session() as s:
            lumox, tray, files = start_busy(s, server)
            end(s, lumox, tray)
            ended_cleanly(lumox, code, files, how)
    finally:
        server.close()


def the_ways_out_end_with_their_code_while_everything_runs():
    case("SIGTERM", lambda s, lumox, tray: lumox.proc.send_signal(signal.SIGTERM))
    case("SIGINT", lambda s, lumox, tray: lumox.proc.send_signal(signal.SIGINT))
    case("Quit Lumox", lambda s, lumox, tray: tray.ask("CLICKED", click="Quit Lumox"))


def losing_the_display_ends_with_one_not_a_crash():
    def kill_x(s, lumox, tray):
        xvfb = s._children[0]
        xvfb.kill()
        xvfb.wait(10)

    case("X server killed", kill_x, code=1)


run([the_ways_out_end_with_their_code_while_everything_runs, losing_the_display_ends_with_one_not_a_crash])
