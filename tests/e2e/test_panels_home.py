"""The expanded island: hovering the pill opens it on the home tab, with the
calendar card's sign-in prompt beside the now-playing card. What is shown is
read through the accessibility tree, as assistive tools see it, and saved as
a screenshot."""
import os
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import WINDOW_X, shown, wait_for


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
        # No Google account and no calendar file: the card offers the sign-in.
        names = wait_for(s, lambda t: {"Connect Google Account", "Sign in to sync your calendar.", "Sign in"} <= set(t),
                         "the calendar card shows the sign-in prompt")
        assert "CPU" not in names, names
        # The tab bar: the battery text of the right group, at the row's right end.
        labels = shown(s)
        battery = [x for role, name, x, y in labels if role == "label" and name.endswith("%")]
        assert battery and battery[0] > WINDOW_X + 12 + 16 + 688 - 120, labels
        time.sleep(0.7)
        s.screenshot("panels_home.png")
        assert s.lumox.proc.poll() is None, s.lumox.stderr


run([hover_opens_the_home_tab])
