"""The expanded island: hovering the pill opens it on the home tab, a click on
each tab button shows that tab's panel, and the stats tab shows the machine's
live CPU and memory load. What is shown is read through the accessibility
tree, as assistive tools see it; each tab is also saved as a screenshot."""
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


def hover_opens_home_then_each_tab():
    with Session(compositor=True) as s:
        start_accessibility(s)
        s.start_lumox(**accessibility_env())
        win = s.wait_for_window("Lumox Pill")
        assert (win.x, win.y) == (WINDOW_X, 0), win
        s.move_pointer(960, 15)
        names = wait_for(s, lambda t: "No Media Playing" in t and "Connect your player" in t,
                         "hovering the pill opens the home tab")
        assert "CPU" not in names, names
        time.sleep(0.7)
        s.screenshot("panels_home.png")

        order = ["media", "clock", "drop", "stats", "home"]
        for tab in order:
            s.click(*tab_button(TAB_IDS.index(tab)))
            others = set().union(*(m for t, m in MARKERS.items() if t != tab))
            wait_for(s, lambda t: MARKERS[tab] & set(t) and not others & set(t),
                     f"a click on the {tab} button shows only the {tab} panel")
            time.sleep(0.7)  # the slide ends
            s.screenshot(f"panels_{tab}.png")
        assert s.lumox.proc.poll() is None, s.lumox.stderr


def stats_tab_shows_live_load():
    with Session(compositor=True) as s:
        start_accessibility(s)
        s.start_lumox(**accessibility_env())
        s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 15)
        wait_for(s, lambda t: "Connect your player" in t, "hovering opens the island")
        s.click(*tab_button(TAB_IDS.index("stats")))
        wait_for(s, lambda t: {"CPU", "Memory", "GPU"} <= set(t), "the stats tab shows its three cards")
        # Load one core for a while so the CPU meter has something to show.
        burner = subprocess.Popen([system_python(), "-c", "import time\nt=time.time()\nwhile time.time()-t<6: pass"])
        try:
            names = wait_for(s, lambda t: (percent(stats_values(t).get("CPU") or "") or 0) > 0
                             and (percent(stats_values(t).get("Memory") or "") or 0) > 0,
                             "the CPU and memory meters show the machine's load", timeout=12)
        finally:
            burner.wait()
        values = stats_values(names)
        assert values.get("GPU") is not None, values
        s.screenshot("panels_stats_live.png")


run([hover_opens_home_then_each_tab, stats_tab_shows_live_load])
