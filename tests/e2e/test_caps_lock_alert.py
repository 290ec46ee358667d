"""Caps lock on the collapsed island: switching it on shows the green
keyboard at the pill's right end, switching it off the white one, and the
alert goes after its duration (3000 ms by default). The keyboard itself is
not exposed to assistive tools; what they see is the idle time moving 33 px
to the left to make room for it, and back. The drawing is checked on
screenshots."""
import os
import re
import time

from alert_fixtures import pixels, wait_for_first_tick, write_settings
from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import shown


# Default settings but for the idle texts (date and time, so that the time's
# move can be seen): the idle pill is 184 x 36, centred in the 744-wide
# window; the pill hangs one pixel above the screen's top edge. The alert
# section keeps its defaults (engine and caps-lock monitor on, 3000 ms).
IDLE_W, IDLE_H = 184, 36
ALERT_MS = 3000
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")
TICK_S = 1.0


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


def idle_time_x(s):
    """Screen x of the idle time text (a "12:34"-like label), or None."""
    for role, name, x, _ in shown(s):
        if role == "label" and TIME.fullmatch(name or ""):
            return x
    return None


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


def time_moved_while(s, win, colour, base_x):
    """Reads the idle time's position while the alert of that colour shows
    (it must show before and after the slow read). True when it was 33 px
    left of base_x, None when the alert went meanwhile."""
    time.sleep(0.3)  # the time's glide (250 ms)
    before = keys_seen(s, win)
    x = idle_time_x(s)
    after = keys_seen(s, win)
    if before != colour or after != colour:
        return None
    assert near(x, base_x - 33), f"idle time at {x} while the alert shows; {base_x} without it"
    return True


def near(x, wanted, slack=4):
    """Positions of the time text differ by a few pixels when the minute
    changes its width."""
    return x is not None and abs(x - wanted) <= slack


def wait_for(read, wanted, timeout, what):
    """Polls read() until it returns wanted; returns the time it did."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = read()
        if last == wanted:
            return time.monotonic()
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}; last seen: {last}")


def caps_lock_shows_the_keys_alert():
    with Session(compositor=True) as s:
        write_settings(s, {"appearance": {"idle_pill_mode": "all"}})
        start_accessibility(s)
        laptop = os.path.join(os.environ.get("LUMOX_SOURCE_DIR", "."), "tests", "fixtures", "sys", "laptop")
        lumox = s.start_lumox(**accessibility_env(), LUMOX_SYS_ROOT=laptop)
        win = s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 700)  # away from the pill, so it stays collapsed
        # The first tick writes the clock texts and only records the
        # caps-lock state.
        wait_for_first_tick(s, lambda names: next((n for n in names if TIME.fullmatch(n)), None))
        # The time glides to each new place, also when its text changes
        # width: its place is where two reads in a row agree.
        base_x, last = None, None
        deadline = time.monotonic() + 15
        while base_x is None and time.monotonic() < deadline:
            x = idle_time_x(s)
            if x is not None and x == last:
                base_x = x
            last = x
            time.sleep(0.3)
        assert base_x is not None, f"no settled idle time shown: {shown(s)}"
        # Nothing at the right end before caps lock changes (a laptop at 76 %
        # on battery, no camera, no keep-awake).
        assert keys_seen(s, win) == "none", keys_seen(s, win)
        s.screenshot("caps_lock_before.png")

        s.xdotool("key", "Caps_Lock")
        switched_on = time.monotonic()
        shown_at = wait_for(lambda: keys_seen(s, win), "green", TICK_S + 1.5, "the green keyboard")
        # Assistive tools see the idle time moved 33 px to the left to make
        # room for the alert. A read of the tree can take longer than the
        # alert lasts on a busy machine: then it is done on the second alert.
        moved = time_moved_while(s, win, "green", base_x)
        s.screenshot("caps_lock_locked.png")

        s.xdotool("key", "Caps_Lock")
        switched_off = time.monotonic()
        white_at = wait_for(lambda: keys_seen(s, win), "white", TICK_S + 1.5, "the white keyboard")
        if moved is None:
            moved = time_moved_while(s, win, "white", base_x)
        assert moved, "the accessibility tree could not be read while an alert showed"
        if time.monotonic() < switched_off + 1.5:
            s.screenshot("caps_lock_unlocked.png")
        # The unlocked alert started within a tick of the key and lasts its
        # full duration: still there 2.5 s after the key, gone within a tick
        # plus the duration (with some slack for a loaded machine).
        time.sleep(max(0.0, switched_off + ALERT_MS / 1000 - 0.5 - time.monotonic()))
        assert keys_seen(s, win) == "white", "cleared too early"
        gone = wait_for(lambda: keys_seen(s, win), "none", TICK_S + 2.5, "the alert to go")
        assert gone - switched_off >= ALERT_MS / 1000 - 0.3, gone - switched_off
        print(f"measured: key to green keyboard {shown_at - switched_on:.2f} s, key to white "
              f"{white_at - switched_off:.2f} s, white shown for {gone - white_at:.2f} s", flush=True)
        time.sleep(0.3)
        back = idle_time_x(s)
        assert near(back, base_x), (back, base_x)
        s.screenshot("caps_lock_after.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([caps_lock_shows_the_keys_alert])
