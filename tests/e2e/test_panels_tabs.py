"""The expanded island: hovering the pill opens it on the home tab, a click on
each tab button shows that tab's panel, and the stats tab shows the machine's
live CPU and memory load. What is shown is read through the accessibility
tree, as assistive tools see it; each tab is also saved as a screenshot."""
import subprocess
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility, system_python
from panels_fixtures import MARKERS, TAB_IDS, WINDOW_X, percent, stats_values, tab_button, wait_for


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
