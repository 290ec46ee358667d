"""The island drawn by Qt Quick's software painter (this Xvfb has no GPU) at
the scales of HiDPI screens, against OpenGL (emulated on the CPU) on the same
display: the playback glyphs, the analog dial's ticks and numerals, the world
clocks' dials and the settings sidebar's selection show under both painters
at 1, 1.5 and 2, with the settings window kept on the screen; and the home tab's play/pause glyph follows a change of the
player made while the island was closed."""
import os
import subprocess
import time

from lumox_harness import BIN, STOPPED_CLOCK, Session, poll, run
from media_fixtures import FakePlayer, accessibility_env, start_accessibility
from reader_fixtures import controls

WIDTH = 744  # the island window, logical pixels

# Logical rectangles (x, y, w, h) in the island window's content.
CONTROLS = (170, 165, 200, 28)   # the home tab's five playback buttons
PLAY_MIDDLE = (276, 177, 5, 6)   # inside the play triangle; the gap between the pause bars
DIAL = (32, 55, 155, 155)        # the clock tab's analog dial
WORLD_DIALS = (478, 70, 30, 130) # the world clock's three small dials
SIDEBAR_WIDTH = 240              # the settings window's sidebar, logical pixels
# Inside each tab's button in the tab bar: the shown tab's icon is drawn at
# full white, the others' at 45 % (no light pixel).
TAB_ICONS = {"tab_home": (30, 10, 20, 20), "tab_clock": (106, 10, 20, 20)}



def pixels(path, rect):
    x0, y0, w, h = rect
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def on_screen(scale, rect):
    """The screen rectangle of a logical rectangle of the island window."""
    left = (1920 - round(WIDTH * scale)) // 2
    x, y, w, h = rect
    return (left + round(x * scale), round(y * scale), max(1, round(w * scale)), max(1, round(h * scale)))


def ink(path, scale, rect):
    """How many light pixels the rectangle holds, per logical pixel."""
    light = sum(1 for p in pixels(path, on_screen(scale, rect)) if max(p) > 150)
    return light / (scale * scale)


def shows_tab(path, scale, tab):
    """Whether the tab bar shows this tab as the shown one."""
    return all((ink(path, scale, rect) > 0) == (name == tab) for name, rect in TAB_ICONS.items())


def command(s, *args):
    done = subprocess.run([os.path.abspath(BIN), *args], env=s.env(), capture_output=True, text=True, timeout=20)
    assert done.returncode == 0, done.stderr


def drawn(painter, scale):
    """Ink of each probe, and the sidebar selection's purple, under one painter at one scale."""
    env = {"QT_SCALE_FACTOR": scale, **STOPPED_CLOCK}
    if painter == "opengl":
        env["QSG_RHI_BACKEND"] = "opengl"
    scale = float(scale)
    with Session() as s:
        lumox = s.start_lumox(**env)
        s.wait_for_window("Lumox Pill")
        lumox.wait_for_line(r"^\[TELEMETRY\] scale: ")
        found = {}
        for tab, probes in (("tab_home", {"controls": CONTROLS}),
                            ("tab_clock", {"dial": DIAL, "world dials": WORLD_DIALS})):
            command(s, "--action", tab)
            # The running copy answers before the action has run: drawn once
            # the tab bar shows the tab and the tab stands still (two shots alike).
            shot = poll(lambda: (s.screenshot(f"scales_{painter}_{scale}_{tab}_a.png"),
                                 s.screenshot(f"scales_{painter}_{scale}_{tab}_b.png")),
                        lambda pair: shows_tab(pair[1], scale, tab)
                        and all(ink(pair[0], scale, r) == ink(pair[1], scale, r) > 0 for r in probes.values()),
                        f"the {tab} stands still ({painter}, {scale})", timeout=20, pause=0.3)[1]
            for name, rect in probes.items():
                found[name] = ink(shot, scale, rect)
        command(s, "--action", "open_settings")
        window = s.wait_for_window("Lumox Settings")
        kept_on_screen(window, scale)

        # Read in the sidebar only: a whole screen's pixels take seconds to
        # count on a loaded machine.
        sidebar = (window.x, window.y, round(SIDEBAR_WIDTH * scale), window.height)

        def purple():
            return sum(1 for p in pixels(s.screenshot(f"scales_{painter}_{scale}_settings.png"), sidebar)
                       if p[2] > 170 and p[0] > 70 and p[1] < 110) / (scale * scale)
        # The selection fades in: measured once two shots agree.
        found["selection"] = poll(lambda: (purple(), purple()), lambda pair: pair[0] == pair[1] > 0,
                                  f"the sidebar selection shows ({painter}, {scale})", timeout=20, pause=0.3)[1]
        assert lumox.proc.poll() is None, lumox.stderr[-2000:]
        return found


def kept_on_screen(window, scale):
    """The settings window lies on the 1920 x 1080 screen: centred at 1000 x 700
    where that fits, else shrunk to the screen."""
    assert 0 <= window.x and window.x + window.width <= 1920, (scale, window)
    assert 0 <= window.y and window.y + window.height <= 1080, (scale, window)
    if 700 * scale <= 1080:
        assert window.height == int(700 * scale), (scale, window)
        assert abs(window.x - (1920 - window.width) // 2) <= 1, (scale, window)
        assert abs(window.y - (1080 - window.height) // 2) <= 1, (scale, window)
    else:
        assert window.height == 1080, (scale, window)


def every_probe_shows_under_both_painters_at_every_scale():
    for scale in ("1", "1.5", "2"):
        software, gl = drawn("software", scale), drawn("opengl", scale)
        for name, amount in gl.items():
            assert amount > 0, (scale, name, gl)
            # Edges differ between the painters' antialiasing; what is drawn does not.
            assert abs(software[name] - amount) <= 0.35 * amount, (scale, name, software, gl)


def the_play_glyph_follows_a_change_made_while_closed():
    with Session(compositor=True) as s:
        start_accessibility(s)
        player = FakePlayer(s, name="glyphplayer", identity="Glyph Player")
        player.send(tracks=[{"title": "Song", "artist": ["Band"], "album": "Album", "length": 300.0}],
                    status="Playing")
        lumox = s.start_lumox(**accessibility_env())
        s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 900)
        for status, name, lit in (("Paused", "Play", True), ("Playing", "Pause", False), ("Paused", "Play", True)):
            player.send(status=status)  # while the island is closed
            s.move_pointer(960, 15)
            # The island knows the state (its button is named by it) ...
            poll(lambda: controls(s), lambda shown: any(c[0] == "push button" and c[1] == name for c in shown),
                 f"the open home tab's button is named {name}", timeout=15)
            # ... and draws it.
            poll(lambda: ink(s.screenshot("glyph.png"), 1.0, PLAY_MIDDLE) > 15, lambda shown: shown == lit,
                 f"the home tab draws the {name} glyph", timeout=5, pause=0.2)
            since = time.monotonic()
            s.move_pointer(960, 900)
            lumox.wait_for_line_after(r"is_expanded: false", since)
        assert lumox.proc.poll() is None, lumox.stderr[-2000:]


if __name__ == "__main__":
    run([every_probe_shows_under_both_painters_at_every_scale, the_play_glyph_follows_a_change_made_while_closed])
