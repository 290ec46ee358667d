"""The expanded island: hovering the pill opens it on the home tab. What is
shown is read through the accessibility tree, as assistive tools see it, and
saved as a screenshot."""
import json
import os
import re
import subprocess
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility, system_python

HERE = os.path.dirname(os.path.abspath(__file__))

# The window is 744 wide at the top centre of 1920: x 588. The expanded pill
# sits at x 12 (y -1) in it; the tab bar row at (16, 10); buttons 38 apart.
WINDOW_X = 588
TAB_IDS = ["home", "media", "clock", "drop", "stats"]


def tab_button(index):
    return WINDOW_X + 12 + 16 + 38 * index + 12, -1 + 10 + 12


def shown(s):
    """[role, name, x, y] of every showing text and picture of lumox."""
    out = subprocess.run([system_python(), os.path.join(HERE, "atspi_texts.py"), "Lumox"], env=s.env(),
                         capture_output=True, text=True, timeout=30)
    return json.loads(out.stdout or "[]")


def texts(s):
    return [name for role, name, _, _ in shown(s) if role == "label"]


def wait_for(s, check, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    last = []
    while time.monotonic() < deadline:
        last = texts(s)
        if check(last):
            return last
        time.sleep(0.25)
    raise AssertionError(f"{what}; shown: {last}\nstdout:\n{s.lumox.stdout[-2000:]}\nstderr:\n{s.lumox.stderr[-2000:]}")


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


def hover_opens_the_home_tab():
    with Session(compositor=True) as s:
        start_accessibility(s)
        # A laptop's power supplies, so the tab bar has a battery level to show.
        laptop = os.path.join(os.environ.get("LUMOX_SOURCE_DIR", "."), "tests", "fixtures", "sys", "laptop")
        s.start_lumox(**accessibility_env(), LUMOX_SYS_ROOT=laptop)
        win = s.wait_for_window("Lumox Pill")
        assert (win.x, win.y) == (WINDOW_X, 0), win
        s.move_pointer(960, 15)
        names = wait_for(s, lambda t: {"No Media Playing", "Connect your player", "♪"} <= set(t),
                         "hovering the pill opens the home tab")
        assert "CPU" not in names, names
        # The tab bar: the battery text of the right group, at the row's right end.
        labels = shown(s)
        battery = [x for role, name, x, y in labels if role == "label" and name.endswith("%")]
        assert battery and battery[0] > WINDOW_X + 12 + 16 + 688 - 120, labels
        time.sleep(0.7)
        s.screenshot("panels_home.png")
        assert s.lumox.proc.poll() is None, s.lumox.stderr


run([hover_opens_the_home_tab])
