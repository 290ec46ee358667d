"""Shared by the alert end-to-end cases: fast reads of screen pixels, the
settings file, and waiting for lumox's first one-second tick."""
import os
import subprocess
import time

from panels_fixtures import texts

PIXELS = os.path.join(os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools"), "lumox_screen_pixels")

# What the island shows before the first tick writes the clock texts.
DEFAULT_TEXTS = {"JAN 1", "12:00"}


def pixels(s, points):
    """(r, g, b) of each screen point, from one grab (about 0.1 s; a
    screenshot through ImageMagick takes seconds on a busy machine)."""
    out = subprocess.run([PIXELS, *[str(v) for p in points for v in p]], env=s.env(), capture_output=True,
                         text=True, timeout=30)
    assert out.returncode == 0, out.stderr
    return [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in out.stdout.split()]


def wait_for_first_tick(s, shown_text, timeout=15.0):
    """Waits until the idle text that the island shows (read through the
    accessibility tree; shown_text picks it from the labels) is no longer
    its default, that is, until the first tick (which only records the
    power and caps-lock states) has run."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = shown_text(texts(s))
        if last is not None and last not in DEFAULT_TEXTS:
            return last
        time.sleep(0.2)
    raise AssertionError(f"the clock texts were never written; last: {last}")


# Default settings but for the idle texts (date and time, so that the time's
# move can be seen): the idle pill is 184 x 36, centred in the 744-wide
# window; the pill hangs one pixel above the screen's top edge. The alert
# section keeps its defaults (engine and caps-lock monitor on, 3000 ms).
IDLE_W, IDLE_H = 184, 36


def pill_origin(win):
    return win.x + (win.width - IDLE_W) // 2, win.y - 1


def keys_probes(win):
    """Screen points of the keyboard glyph: 20 x 14, its right edge 15 before
    the pill's, its top 4 below the top of the 22-high alert row."""
    px, py = pill_origin(win)
    left, top = px + IDLE_W - 15 - 20, py + (IDLE_H - 22) // 2 + 4
    return {
        "frame": (left + 1, top + 7),       # the 2 px left border
        "space": (left + 10, top + 9),      # the space bar, 8 x 2 at (6, 8)
        "inside": (left + 7, top + 4),      # between the first two keys
    }


def colour_class(rgb):
    r, g, b = rgb
    if g > 200 and r < 80 and 100 < b < 180:
        return "green"
    if min(rgb) >= 240:
        return "white"
    # Dark pill, or the end of the idle time (#FFFFFFBF: never brighter
    # than about 194) where the alert area is when no alert shows.
    return "none"


def keys_seen(s, win):
    """'green' or 'white' when the keyboard's frame and space bar are drawn
    in that colour with the dark gap between the keys, 'none' when nothing
    green or white is there, else a description of what was seen."""
    probes = keys_probes(win)
    seen = dict(zip(probes, (colour_class(c) for c in pixels(s, probes.values()))))
    if seen["frame"] == seen["space"] and seen["inside"] == "none":
        return seen["frame"]
    return f"mixed({seen})"


def wait_for_reading(read, wanted, timeout, what):
    """Polls read() until it returns wanted; returns the time it did."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = read()
        if last == wanted:
            return time.monotonic()
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}; last seen: {last}")
