"""Shared by the panel end-to-end cases: where the tab buttons are, and what
the island shows, read through the accessibility tree."""
import json
import os
import re
import subprocess

from lumox_harness import poll
from media_fixtures import system_python


HERE = os.path.dirname(os.path.abspath(__file__))

# The window is 744 wide at the top centre of 1920: x 588. The expanded pill
# sits at x 12 (y -1) in it; the tab bar row at (16, 10); buttons 38 apart.
WINDOW_X = 588
TAB_IDS = ["home", "media", "clock", "drop", "stats"]


def tab_button(index):
    return WINDOW_X + 12 + 16 + 38 * index + 12, -1 + 10 + 12


def shown(s, buttons=False):
    """[role, name, x, y] of every showing text and picture of lumox (and
    push button, with buttons)."""
    out = subprocess.run([system_python(), os.path.join(HERE, "atspi_texts.py"), "Lumox"]
                         + (["--buttons"] if buttons else []), env=s.env(),
                         capture_output=True, text=True, timeout=30)
    return json.loads(out.stdout or "[]")


def texts(s):
    return [name for role, name, _, _ in shown(s) if role == "label"]


def wait_for(s, check, what, timeout=10.0):
    """Waits until check(shown label texts) holds; returns those texts."""
    return poll(lambda: texts(s), check, what, timeout, 0.25,
                detail=lambda: f"stdout:\n{s.lumox.stdout[-2000:]}\nstderr:\n{s.lumox.stderr[-2000:]}")


# Texts that only the panel of each tab shows (its real content or, until
# that panel is built in, the name on its placeholder).
MARKERS = {
    "home": {"Connect your player"},
    "media": {"LYRICS", "MediaPanel", "LyricsView"},
    "clock": {"WORLD CLOCK", "TIMER", "ClockPanel", "WorldClockPanel"},
    "drop": {"LocalSend"},
    "stats": {"CPU"},
}


def percent(text):
    m = re.fullmatch(r"(\d+(?:\.\d)?)%", text)
    return float(m.group(1)) if m else None


def stats_values(names):
    """The value texts of the three cards: the first percentage after each label."""
    values = {}
    for label in ("CPU", "Memory", "GPU"):
        if label in names:
            after = names[names.index(label) + 1:]
            values[label] = next((t for t in after if percent(t) is not None or t == "N/A"), None)
    return values
