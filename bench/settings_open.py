#!/usr/bin/env python3
"""The settings window's first opening in the real program: from its hotkey
(pressed through XTEST with xdotool) to the first frame drawn after it (the
first "frame rendered" line of Qt's qt.scenegraph.time.renderloop category
stamped after the press; the collapsed island draws nothing meanwhile). Each
run starts lumox afresh under one Xvfb and session bus (warm: the QML cache
and the files are kept from a warm-up run), lets it settle 2 s after its
first frame (the settings window's state and native window are made after
the pill's first frame), presses the hotkey and ends lumox.

Usage: bench/settings_open.py [runs]   (default 5; build first).
LUMOX_BENCH_CPUS=6,7 pins the run to those cores.
"""
import os
import re
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
BUILD = os.environ.get("LUMOX_BUILD_DIR", os.path.join(ROOT, "build"))
os.environ.setdefault("LUMOX_BIN", os.path.join(BUILD, "lumox"))

from lumox_harness import Session  # noqa: E402
from settings_fixtures import write_settings  # noqa: E402
from startup import FRAME, FRAME_ENV  # noqa: E402

KEY = "ctrl+alt+9"


def opening_ms(s, env):
    """Starts lumox, presses the settings hotkey once it has settled and
    answers the milliseconds from the press to the next drawn frame."""
    stamps = []
    got = threading.Condition()
    proc = subprocess.Popen([os.environ["LUMOX_BIN"]], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)

    def read():
        for line in proc.stderr:
            m = FRAME.match(line)
            if m:
                with got:
                    stamps.append(int(m.group(1)) * 1000 + int(m.group(2)))
                    got.notify_all()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        with got:
            if not got.wait_for(lambda: stamps, 30):
                raise SystemExit("lumox drew no frame within 30 s")
        time.sleep(2)
        pressed = time.monotonic() * 1000
        subprocess.run(["xdotool", "key", KEY], env=env, check=True)
        with got:
            if not got.wait_for(lambda: stamps and stamps[-1] > pressed, 10):
                raise SystemExit("no frame within 10 s of the settings hotkey")
            after = [t for t in stamps if t > pressed]
        return after[0] - pressed
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        reader.join(2)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    if os.environ.get("LUMOX_BENCH_CPUS"):
        os.sched_setaffinity(0, {int(c) for c in os.environ["LUMOX_BENCH_CPUS"].split(",")})
    with Session() as s:
        write_settings(s, {"shortcuts": {"open_settings": "Control+Alt+9"}})
        env = s.env(**FRAME_ENV)
        opening_ms(s, env)  # warms the caches
        times = [opening_ms(s, env) for _ in range(runs)]
    print(f"settings window, first opening (hotkey to first frame), {runs} runs, "
          f"load {open('/proc/loadavg').read().split()[0]}"
          + (f", cpus {os.environ['LUMOX_BENCH_CPUS']}" if os.environ.get("LUMOX_BENCH_CPUS") else ""))
    print("runs ms: " + " ".join(f"{t:.0f}" for t in times))
    print(f"median {statistics.median(times):.0f} ms (min {min(times):.0f}, max {max(times):.0f})")


if __name__ == "__main__":
    main()
