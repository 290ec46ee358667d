#!/usr/bin/env python3
"""Hover latency of the island under Xvfb: the time from a synthetic pointer
(xdotool, no device motion) entering the collapsed pill to the opening's
first frame (the telemetry line that the 8 ms hover tick prints once the
island is expanded), after the pointer had rested long enough for the
placement poll to slow down. The open delay is 120 ms by default. Two
figures bracket each trial: from before xdotool starts (includes starting
it) and from when it has returned (the move was sent by then).

Usage: bench/hover_latency.py [trials]   (default 10; build first)
"""
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
os.environ.setdefault("LUMOX_BIN", os.path.join(ROOT, "build", "lumox"))

from lumox_harness import Session  # noqa: E402

OPENED = r"^\[TELEMETRY\].*is_expanded: true"
CLOSED = r"^\[TELEMETRY\].*is_expanded: false"


def main():
    trials = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    opening, after_move = [], []
    with Session() as s:
        lumox = s.start_lumox()
        s.wait_for_window("Lumox Pill")
        lumox.wait_for_line(CLOSED)
        for _ in range(trials):
            s.move_pointer(960, 700)
            away = time.monotonic()
            lumox.wait_for_line_after(CLOSED, away - 10)  # collapsed (again)
            time.sleep(max(0.0, away + 1.5 - time.monotonic()))  # the poll rests
            entering = time.monotonic()
            s.move_pointer(960, 18)
            moved = time.monotonic()
            opened_at, _ = lumox.wait_for_line_after(OPENED, entering, timeout=5)
            opening.append(1000 * (opened_at - entering))
            after_move.append(1000 * (opened_at - moved))
            s.move_pointer(960, 700)
            lumox.wait_for_line_after(CLOSED, opened_at, timeout=5)
    for what, values in (("from before xdotool", opening), ("from xdotool's return", after_move)):
        print(f"rested pointer entering to first frame, {what}, {trials} trials: min {min(values):.0f} ms, "
              f"median {statistics.median(values):.0f} ms, max {max(values):.0f} ms")


if __name__ == "__main__":
    main()
