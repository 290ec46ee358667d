"""Caps lock on the collapsed island: switching it on shows the green
keyboard at the pill's right end, switching it off the white one, and the
alert goes after its duration (3000 ms by default). The keyboard itself is
not exposed to assistive tools; what they see is the idle time moving 33 px
to the left to make room for it, and back. The drawing is checked on
screenshots."""
import os
import re
import time

from alert_fixtures import keys_seen, wait_for_first_tick, wait_for_reading
from lumox_harness import STOPPED_CLOCK, Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import shown
from settings_fixtures import write_settings


ALERT_MS = 3000
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")
TICK_S = 1.0


def idle_time_x(s):
    """Screen x of the idle time text (a "12:34"-like label), or None."""
    for role, name, x, _ in shown(s):
        if role == "label" and TIME.fullmatch(name or ""):
            return x
    return None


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
    return x is not None and abs(x - wanted) <= slack


def caps_lock_shows_the_keys_alert():
    with Session(compositor=True) as s:
        write_settings(s, {"appearance": {"idle_pill_mode": "all"}})
        start_accessibility(s)
        laptop = os.path.join(os.environ.get("LUMOX_SOURCE_DIR", "."), "tests", "fixtures", "sys", "laptop")
        # The wall clock stands still: the time's place is compared before and
        # while an alert shows, and a minute that turns meanwhile (9:59 to
        # 10:00) moves it by more than the comparison allows.
        lumox = s.start_lumox(**accessibility_env(), **STOPPED_CLOCK, LUMOX_SYS_ROOT=laptop)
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
        shown_at = wait_for_reading(lambda: keys_seen(s, win), "green", TICK_S + ALERT_MS / 1000, "the green keyboard")
        # Assistive tools see the idle time moved 33 px to the left to make
        # room for the alert. A read of the tree can take longer than the
        # alert lasts on a busy machine: then it is done on the second alert.
        moved = time_moved_while(s, win, "green", base_x)
        s.screenshot("caps_lock_locked.png")

        pressing_off = time.monotonic()  # the alert cannot start before this
        s.xdotool("key", "Caps_Lock")
        switched_off = time.monotonic()
        white_at = wait_for_reading(lambda: keys_seen(s, win), "white", TICK_S + ALERT_MS / 1000, "the white keyboard")
        if moved is None:
            moved = time_moved_while(s, win, "white", base_x)
        assert moved, "the accessibility tree could not be read while an alert showed"
        if time.monotonic() < switched_off + 1.5:
            s.screenshot("caps_lock_unlocked.png")
        # The unlocked alert started after the key and lasts its full
        # duration: a read that has found it gone before the duration had
        # passed since the key was sent shows it cleared too early, however slow the
        # reads are on a busy machine.
        gone = wait_for_reading(lambda: keys_seen(s, win), "none", ALERT_MS / 1000 + TICK_S + 10, "the alert to go")
        assert gone - pressing_off >= ALERT_MS / 1000, f"cleared too early: {gone - pressing_off:.2f} s"
        print(f"measured: key to green keyboard {shown_at - switched_on:.2f} s, key to white "
              f"{white_at - switched_off:.2f} s, white shown for {gone - white_at:.2f} s", flush=True)
        time.sleep(0.3)
        back = idle_time_x(s)
        assert near(back, base_x), (back, base_x)
        s.screenshot("caps_lock_after.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([caps_lock_shows_the_keys_alert])
