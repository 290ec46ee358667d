#!/usr/bin/env python3
"""Hover latency of the island under Xvfb: the time from the pointer entering
the hover zone to the opening's first frame (the telemetry line that the
hover tick prints once the island is expanded). The open delay is 120 ms by
default, so the goal is 120 ms + one frame (137 ms at 60 Hz).

Each trial starts with the island collapsed and the pointer away (the
placement tick asleep). Entries:
  rest    the pointer rests away, then one device motion puts it at the
          entry point (the pill, the margin below it, either side of it);
  moving  the pointer moves as a hand moves it, a step of 12 px every 8 ms,
          and crosses into the zone below the pill or at one side; timed
          from the step that entered;
  warp    a program sets the pointer (as xdotool does, no device motion)
          onto the pill, where the crossing into it is seen, or into the
          margin, where nothing is seen until the pointer moves on.
Device motion comes from the XTEST extension, as X reports a mouse's.

Runs without a compositing manager (the window cut to the pill) and with
xcompmgr. The close delay is shortened to 100 ms between trials, which the
opening does not read. Prints min, p50, p95 and max per entry.

Usage: bench/hover_latency.py [trials]   (default 30; build first)
LUMOX_BENCH_CPUS=6,7 pins the X server and lumox to those cores.
"""
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
os.environ.setdefault("LUMOX_BIN", os.path.join(ROOT, "build", "lumox"))

from device_pointer import DevicePointer  # noqa: E402
from lumox_harness import Session  # noqa: E402
from settings_fixtures import write_settings  # noqa: E402

OPENED = r"^\[TELEMETRY\].*is_expanded: true"
CLOSED = r"^\[TELEMETRY\].*is_expanded: false"
AWAY = (960, 700)
# The default 184 x 36 pill: x 868..1051, y 0..35; the zone reaches 10 px
# beyond it below and each side (x 858..1062, y up to 46).
REST_ENTRIES = {"pill": (960, 18), "margin below (y 42)": (960, 42), "left side": (862, 18),
                "right side": (1058, 18)}
# (start, step): the 20th step lands on the zone's edge; four more follow.
MOVING_ENTRIES = {"margin below, moving up": ((960, 46 + 12 * 20), (0, -12)),
                  "left side, moving right": ((858 - 12 * 20, 18), (12, 0)),
                  "right side, moving left": ((1062 + 12 * 20, 18), (-12, 0))}
STEPS_TO_ENTER, STEPS_AFTER = 20, 4
STEP_S = 0.008


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(p / 100 * len(ordered) + 0.5) - 1))]


def trial(s, lumox, pointer, enter):
    """Puts the pointer away, lets the island collapse and the tick sleep,
    runs enter() (which answers when the pointer entered the zone) and
    answers the milliseconds to the first frame of the opening."""
    pointer.move(*AWAY)
    time.sleep(0.3)
    entered = enter()
    try:
        opened_at, _ = lumox.wait_for_line_after(OPENED, entered, timeout=2)
    except AssertionError:
        return None  # never opened
    pointer.move(*AWAY)
    lumox.wait_for_line_after(CLOSED, opened_at, timeout=5)
    return 1000 * (opened_at - entered)


def run_setup(name, trials, **session):
    rows = []
    with Session(**session) as s:
        write_settings(s, {"hover": {"enabled": True, "open_delay": 120, "close_delay": 100}})
        lumox = s.start_lumox()
        s.wait_for_window("Lumox Pill")
        lumox.wait_for_line(CLOSED)
        with DevicePointer(s.display) as pointer:
            def at_once(go, point):
                def enter():
                    at = time.monotonic()
                    go(*point)
                    return at
                return enter

            def rest(point):
                return at_once(pointer.move, point)

            def moving(start, step):
                def enter():
                    x, y = start
                    pointer.move(x, y)
                    next_at = time.monotonic()
                    entered = None
                    for n in range(1, STEPS_TO_ENTER + STEPS_AFTER + 1):
                        next_at += STEP_S
                        time.sleep(max(0.0, next_at - time.monotonic()))
                        x, y = x + step[0], y + step[1]
                        at = time.monotonic()
                        pointer.move(x, y)
                        if n == STEPS_TO_ENTER:
                            entered = at
                    return entered
                return enter

            def warp(point):
                return at_once(pointer.warp, point)

            cases = [(f"rest, {k}", rest(v)) for k, v in REST_ENTRIES.items()]
            cases += [(k, moving(*v)) for k, v in MOVING_ENTRIES.items()]
            cases += [("warp onto the pill", warp(REST_ENTRIES["pill"])),
                      ("warp into the margin below", warp(REST_ENTRIES["margin below (y 42)"]))]
            for label, enter in cases:
                values = []
                for _ in range(trials):
                    values.append(trial(s, lumox, pointer, enter))
                    if values[-1] is None and len(values) >= 3 and values[-3:] == [None] * 3:
                        break  # this entry does not open: no need to wait out every trial
                rows.append((label, values))
    for label, values in rows:
        opened = [v for v in values if v is not None]
        line = f"{name}: {label}, {trials} trials: "
        if len(opened) < len(values):
            line += f"{len(values) - len(opened)} never opened (2 s); "
        if opened:
            line += (f"min {min(opened):.0f} ms, p50 {statistics.median(opened):.0f} ms, "
                     f"p95 {percentile(opened, 95):.0f} ms, max {max(opened):.0f} ms")
        print(line, flush=True)


def main():
    trials = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    cpus = os.environ.get("LUMOX_BENCH_CPUS")
    if cpus:
        os.sched_setaffinity(0, {int(c) for c in cpus.split(",")})
    print("goal: the open delay + one frame = 137 ms", flush=True)
    run_setup("no compositor", trials)
    run_setup("xcompmgr", trials, compositor=True)


if __name__ == "__main__":
    main()
