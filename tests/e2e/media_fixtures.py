"""Helpers of the media end-to-end tests: fake MPRIS players and real mpv on
the session's bus, and the texts Lumox shows, read through the accessibility
bus (AT-SPI)."""
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_PLAYER = os.path.join(HERE, "..", "fakes", "fake_mpris_player.py")
ATSPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MPRIS_PLUGIN = "/usr/lib/mpv-mpris/mpris.so"

_python = None


def system_python():
    """A Python 3 that has the dbus, gi and pyatspi modules (the test itself
    may run under another one)."""
    global _python
    if _python is None:
        for candidate in (sys.executable, "/usr/bin/python3", "python3"):
            try:
                ok = subprocess.run([candidate, "-c", "import dbus, gi, pyatspi"], capture_output=True,
                                    timeout=20).returncode == 0
            except (OSError, subprocess.TimeoutExpired):
                ok = False
            if ok:
                _python = candidate
                break
        else:
            raise AssertionError("no python3 with dbus, gi and pyatspi")
    return _python


def start_accessibility(session):
    """Starts the accessibility bus on the session bus; call before
    start_lumox and pass accessibility_env() to it."""
    if not os.path.exists(ATSPI_LAUNCHER):
        raise AssertionError("at-spi2-core is not installed")
    session._spawn([ATSPI_LAUNCHER, "--launch-immediately"])
    # Lumox joins the accessibility bus only when it is there as Lumox
    # starts: wait until the launcher answers with the bus's address (a
    # launcher on a busy machine takes seconds).
    deadline = time.monotonic() + 60
    while True:
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress"], env=session.env(), capture_output=True, text=True,
                             timeout=60)
        if out.returncode == 0 and "unix:" in out.stdout:
            return
        assert time.monotonic() < deadline, f"the accessibility bus did not start: {out.stderr}"
        time.sleep(0.1)


def accessibility_env():
    return {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}


def shown_texts(session):
    """The text elements Lumox shows now: a list of dicts (name, x, y; screen
    coordinates)."""
    out = subprocess.run([system_python(), os.path.join(HERE, "atspi_texts.py"), "Lumox"], env=session.env(),
                         capture_output=True, text=True, timeout=30)
    try:
        elements = json.loads(out.stdout or "[]")
    except ValueError:
        return []
    return [{"name": name, "x": x, "y": y} for role, name, x, y in elements if role in ("label", "static", "text")]


def wait_for_text(session, predicate, timeout=15.0, what="text"):
    """Waits until one shown text element satisfies predicate(name); returns it."""
    deadline = time.monotonic() + timeout
    seen = []
    while time.monotonic() < deadline:
        seen = shown_texts(session)
        for t in seen:
            if predicate(t["name"]):
                return t
        time.sleep(0.3)
    raise AssertionError(f"no {what} shown; texts: {[t['name'] for t in seen]}")


def wait_for_change(read, old, what, timeout=30.0):
    """Polls read() until it returns something other than old; returns it. A
    read that returns None found nothing (on a busy machine an accessibility
    read can miss a subtree) and is read again."""
    deadline = time.monotonic() + timeout
    value = read()
    while value == old or value is None:
        assert time.monotonic() < deadline, f"{what}: still {old!r}"
        time.sleep(0.3)
        value = read()
    return value


def wait_until_still(read, what, hold=2.0, timeout=30.0):
    """Waits until read() gives the same value twice, hold seconds apart, and
    returns it: a pause or a stop reaches the panel when the bus and a busy
    machine let it, and an elapsed time that still moves never stands still
    for two seconds."""
    deadline = time.monotonic() + timeout
    last = read()
    while True:
        time.sleep(hold)
        value = read()
        if value == last and value is not None:  # None: the read found nothing
            return value
        assert time.monotonic() < deadline, f"{what}: still moving ({last!r}, then {value!r})"
        last = value


def find_text(texts, name):
    for t in texts:
        if t["name"] == name:
            return t
    return None


class Player:
    """A child process that is an MPRIS player on the session's bus."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True, bufsize=1, start_new_session=True)
        self.lines = []
        self._reader = threading.Thread(target=self._pump, daemon=True)
        self._reader.start()

    def _pump(self):
        for line in iter(self.proc.stdout.readline, ""):
            self.lines.append(line.rstrip("\n"))

    def wait_for_line(self, prefix, timeout=10.0, after=0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in list(self.lines[after:]):
                if line.startswith(prefix):
                    return line
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise AssertionError(f"player printed no {prefix!r}; output:\n" + "\n".join(self.lines))

    def stop(self):
        if self.proc.poll() is None:
            try:
                self.proc.terminate()
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class FakePlayer(Player):
    """tests/fakes/fake_mpris_player.py: scripted by send(), records commands."""

    def __init__(self, session, name="fakeplayer", desktop_entry="", identity="Fake Player"):
        argv = [system_python(), FAKE_PLAYER, "--name", name, "--identity", identity]
        if desktop_entry:
            argv += ["--desktop-entry", desktop_entry]
        super().__init__(argv, session.env())
        self.ready = self.wait_for_line("READY ")

    def send(self, **script):
        acks = sum(1 for line in self.lines if line == "ACK")
        self.proc.stdin.write(json.dumps(script) + "\n")
        self.proc.stdin.flush()
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if sum(1 for line in self.lines if line == "ACK") > acks:
                return
            time.sleep(0.02)
        raise AssertionError("fake player did not acknowledge " + json.dumps(script))

    def commands(self):
        return [line[len("COMMAND "):] for line in self.lines if line.startswith("COMMAND ")]

    def wait_for_command(self, command, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if command in self.commands():
                return
            time.sleep(0.05)
        raise AssertionError(f"fake player got no {command!r}; got {self.commands()}")

    def quit(self):
        if self.proc.poll() is None:
            self.proc.stdin.write('{"quit": true}\n')
            self.proc.stdin.flush()
            self.proc.wait(5)


def have_mpv():
    return shutil.which("mpv") is not None and os.path.exists(MPRIS_PLUGIN)


def make_tagged_tone(path, title, artist, album, seconds=120):
    """An Ogg Vorbis sine tone with title, artist and album tags (sox)."""
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "--comment", f"TITLE={title}",
                    "--add-comment", f"ARTIST={artist}", "--add-comment", f"ALBUM={album}",
                    path, "synth", str(seconds), "sine", "440", "vol", "0.1"], check=True,
                   capture_output=True)


class Mpv(Player):
    """mpv with the MPRIS plugin, audio only, to the null output."""

    def __init__(self, session, media_file):
        argv = ["mpv", "--no-config", "--no-video", "--ao=null", "--no-terminal", "--idle=no",
                "--keep-open=yes", f"--script={MPRIS_PLUGIN}", media_file]
        super().__init__(argv, session.env())
        self.session = session

    def _bus(self, *call):
        return subprocess.run(["dbus-send", "--session", "--print-reply", *call], env=self.session.env(),
                              capture_output=True, text=True, timeout=30)

    def position(self):
        """The position in seconds that mpv itself reports over MPRIS: what the
        panel must show. (mpv's own steps are not exact: after playing to the
        null output, a 10 s seek moves its position by about 9.8 s.)"""
        names = self._bus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.ListNames").stdout
        name = next((n for n in re.findall(r'string "([^"]+)"', names)
                     if n.startswith("org.mpris.MediaPlayer2.mpv")), None)
        assert name, f"mpv is not on the bus: {names}"
        out = self._bus(f"--dest={name}", "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties.Get",
                        "string:org.mpris.MediaPlayer2.Player", "string:Position")
        found = re.search(r"int64 (-?\d+)", out.stdout)
        assert found, f"mpv gave no position: {out.stdout} {out.stderr}"
        return int(found.group(1)) / 1e6


# Where the island stands on the 1920-wide test screen: the 744-wide window
# is centred at the top and the expanded 720-wide pill sits 12 px into it;
# the tab bar row lies 16 px into the pill and 10 px down, its buttons 24 px
# wide, 14 px apart: the media button is the second.
ISLAND_X = (1920 - 744) // 2
PILL_X = ISLAND_X + 12
MEDIA_TAB = (PILL_X + 16 + 24 + 14 + 12, 10 + 12)


def open_media_tab(session, timeout=30.0):
    """Opens the island by resting the pointer on it, then selects the media
    tab; returns once the media panel's texts are shown. The accessibility
    registry can take many seconds to list the island on a loaded machine,
    hence the generous deadline (it returns as soon as the texts are there)."""
    deadline = time.monotonic() + timeout
    session.move_pointer(960, 12)
    while time.monotonic() < deadline:
        time.sleep(0.8)  # open delay and the expand animation
        session.move_pointer(*MEDIA_TAB)
        session.click(*MEDIA_TAB)
        time.sleep(0.8)  # the tab slide
        names = [t["name"] for t in shown_texts(session)]
        if any(n.startswith("Connect your player") or " • " in n for n in names):
            return
    raise AssertionError(f"media tab did not open; texts: {[t['name'] for t in shown_texts(session)]}")


def play_button_centre(session):
    """Screen position of the media panel's play button, from its title
    line: the title starts the info column 2 px down, the play button's
    34-px cell is at (91, 82) of that column."""
    texts = shown_texts(session)
    subtitle = next((t for t in texts if " • " in t["name"] or t["name"].startswith("Connect your player")), None)
    assert subtitle, f"media panel not shown; texts: {[t['name'] for t in texts]}"
    title = [t for t in texts if t["x"] == subtitle["x"] and t["y"] < subtitle["y"]]
    assert title, "no title line above the subtitle"
    column_x, column_y = title[-1]["x"], title[-1]["y"] - 2
    return column_x + 91 + 17, column_y + 82 + 17
