"""Shared by the alert end-to-end cases: fast reads of screen pixels, the
settings file, and waiting for lumox's first one-second tick."""
import json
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


def write_settings(s, settings):
    folder = os.path.join(s.config_home, "LumoxVedudo")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "settings.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f)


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
