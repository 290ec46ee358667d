"""The charger on the collapsed island, with the default settings (battery
shown while on mains, as a bolt): plugging in shows the red charger alert,
then the green bolt stays; caps lock puts its keyboard in the bolt's place
for the alert's duration and the bolt comes back; unplugging shows the white
plug and then nothing. The machine's power supplies are a fixture tree that
the test rewrites while lumox runs."""
import os
import shutil
import time

from alert_fixtures import pixels, wait_for_first_tick
from lumox_harness import Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from settings_fixtures import write_settings
LAPTOP = os.path.join(os.environ.get("LUMOX_SOURCE_DIR", "."), "tests", "fixtures", "sys", "laptop")

# Default settings but for the idle text (the date, centred, well left of the
# alert area: it shows when the first tick has run): idle pill 184 x 36, centred in the
# 744-wide window at the top of the 1920 screen, one pixel above its edge.
# The alert row is 22 high, centred on the pill, and ends 15 before its
# right edge: screen x 1037, top y 6.
ALERT_S = 3.0
TICK_S = 1.0


def probes(win):
    px, py = win.x + (win.width - 184) // 2, win.y - 1
    right, top = px + 184 - 15, py + (36 - 22) // 2
    return {
        "charger_in": (right - 22 + 10, top + 2 + 10),  # inside the red bolt (22 x 22 view)
        "bolt": (right - 14 + 6, top + 2 + 9),           # inside the bolt indicator (14 x 18)
        "keys_frame": (right - 20 + 1, top + 4 + 7),     # the keyboard's left border
        "keys_space": (right - 20 + 10, top + 4 + 9),    # its space bar
        "plug": (right - 18 + 8, top + 2 + 3),           # the plug's prong (18 x 18 view)
    }


def colour(rgb):
    r, g, b = rgb
    if max(rgb) < 60:
        return "dark"
    if r > 180 and g < 90 and b < 90:
        return "red"
    if g > 200 and r < 80 and 100 < b < 180:
        return "green"
    if min(rgb) >= 220:
        return "white"
    return f"{rgb}"


def what_shows(s, win):
    points = probes(win)
    seen = dict(zip(points, (colour(c) for c in pixels(s, points.values()))))
    if seen["charger_in"] == "red":
        return "charger_in"
    if seen["keys_frame"] == seen["keys_space"] and seen["keys_frame"] in ("green", "white"):
        return "keys_" + seen["keys_frame"]
    if seen["keys_frame"] == "dark" and seen["bolt"] == "green":
        return "bolt"
    if seen["keys_frame"] == "dark" and seen["plug"] == "white":
        return "charger_out"
    if all(v == "dark" for v in seen.values()):
        return "none"
    return f"mixed({seen})"


def wait_for(s, win, wanted, timeout):
    """Waits until the pill shows `wanted`; returns the moment it did."""
    poll(lambda: what_shows(s, win), lambda v: v == wanted, f"timed out waiting for {wanted}", timeout, 0.05,
         detail=lambda: f"stdout:\n{s.lumox.stdout[-1500:]}")
    return time.monotonic()


def set_power(sys_root, online):
    supplies = os.path.join(sys_root, "class", "power_supply")
    with open(os.path.join(supplies, "AC", "online"), "w") as f:
        f.write("1\n" if online else "0\n")
    with open(os.path.join(supplies, "BAT0", "status"), "w") as f:
        f.write("Charging\n" if online else "Discharging\n")


def charger_and_caps_lock_take_turns_with_the_bolt():
    with Session(compositor=True) as s:
        sys_root = os.path.join(s.tmp, "sys")
        shutil.copytree(LAPTOP, sys_root)
        set_power(sys_root, False)
        write_settings(s, {"appearance": {"idle_pill_mode": "date"}})
        start_accessibility(s)
        s.start_lumox(**accessibility_env(), LUMOX_SYS_ROOT=sys_root)
        win = s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 700)  # away from the pill, so it stays collapsed
        # The first tick writes the date and only records the power and
        # caps-lock states.
        wait_for_first_tick(s, lambda names: next((n for n in names if n), None))
        assert what_shows(s, win) == "none", what_shows(s, win)

        set_power(sys_root, True)
        plugged = time.monotonic()
        wait_for(s, win, "charger_in", TICK_S + 1.5)
        time.sleep(1.0)  # the ring and bolt animation (950 ms)
        s.screenshot("power_charger_in.png")
        bolt_at = wait_for(s, win, "bolt", ALERT_S + TICK_S + 1.5)
        assert bolt_at - plugged >= ALERT_S - 0.3, "the charger alert lasts its duration"
        s.screenshot("power_bolt.png")

        s.xdotool("key", "Caps_Lock")
        keyed = time.monotonic()
        wait_for(s, win, "keys_green", TICK_S + 1.5)
        s.screenshot("power_keys_over_bolt.png")
        back_at = wait_for(s, win, "bolt", ALERT_S + TICK_S + 1.5)
        assert back_at - keyed >= ALERT_S - 0.3, "the keyboard lasts its duration"

        set_power(sys_root, False)
        unplugged = time.monotonic()
        wait_for(s, win, "charger_out", TICK_S + 1.5)
        s.screenshot("power_charger_out.png")
        gone_at = wait_for(s, win, "none", ALERT_S + TICK_S + 1.5)
        assert gone_at - unplugged >= ALERT_S - 0.3
        s.xdotool("key", "Caps_Lock")  # leave the display's caps lock off
        assert s.lumox.proc.poll() is None, s.lumox.stderr


run([charger_and_caps_lock_take_turns_with_the_bolt])
