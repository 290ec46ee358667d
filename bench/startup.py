#!/usr/bin/env python3
"""Start-up time of lumox beside the reference window (bench/reference, a
bare Qt Quick window of the island's size, painted the way lumox paints on
this display: the software painter where no GPU draws, OpenGL where one
does; the same window with the other painter is printed beside): from just before the process is
started to the first frame that the scene graph has rendered and swapped
(the first "frame rendered" line of Qt's qt.scenegraph.time.renderloop
category that did any rendering or swapping, stamped by Qt with the
monotonic clock: the threaded render loop's first pass, before the window's
surface is ready, reports a frame of no work; the software painter's loop
draws only once the window is exposed). Lumox shows nothing before the pill,
and its first window to draw is the island's.

Both run under one Xvfb and one private session bus, each start with the
configuration of the last one (warm: the files are in the page cache), in
alternating pairs after one warm-up pair (the other painter's window
after each pair). Prints each pair and the medians
of the times and of the per-pair ratios.

Usage: bench/startup.py [pairs] [settings.json]   (default 10 pairs, the
default settings; build first). LUMOX_BENCH_CPUS=6,7 pins the run (the X
server included) to those cores.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
BUILD = os.environ.get("LUMOX_BUILD_DIR", os.path.join(ROOT, "build"))
os.environ.setdefault("LUMOX_BIN", os.path.join(BUILD, "lumox"))

from lumox_harness import Session  # noqa: E402

# The threaded render loop's line ("... frame rendered in 6ms, sync=0, render=0,
# swap=5") and the software painter's ("Frame rendered with 'software'
# renderloop in 2ms, polish=0, sync=0, render=1, swap=0, ...").
FRAME = re.compile(r"^\s*(\d+)\.(\d{3}) qt\.scenegraph\.time\.renderloop: .*[Ff]rame rendered "
                   r"(?:with '\w+' renderloop )?in \d+ms, "
                   r"(?:polish=-?\d+, )?sync=-?\d+, render=(-?\d+), swap=(-?\d+)")
FRAME_ENV = {
    "QT_LOGGING_RULES": "qt.scenegraph.time.renderloop.debug=true",
    "QT_MESSAGE_PATTERN": "%{time boot} %{category}: %{message}",
}


def first_frame_ms(argv, env, timeout=30.0, with_painter=False):
    """Starts argv and returns the milliseconds from just before the start
    to its first rendered frame (with_painter: and the painter that the
    reference names); ends the process before returning."""
    found = threading.Event()
    stamp = []
    painter = []
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, start_new_session=True)

    def read():
        for line in proc.stderr:
            if line.startswith("painter "):
                painter.append(line.split()[1])
            m = FRAME.match(line)
            # The software painter's loop paints only once the window is
            # exposed: its first line is a frame, however short.
            drawn = "with 'software' renderloop" in line or int(m.group(3)) + int(m.group(4)) > 1 if m else False
            if drawn and not stamp:
                stamp.append(int(m.group(1)) * 1000 + int(m.group(2)))
                found.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        if not found.wait(timeout):
            raise SystemExit(f"{argv[0]}: no frame within {timeout} s")
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        reader.join(2)
    ms = stamp[0] - started * 1000
    return (ms, painter[0] if painter else None) if with_painter else ms


def main():
    pairs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    settings = sys.argv[2] if len(sys.argv) > 2 else None
    if os.environ.get("LUMOX_BENCH_CPUS"):
        os.sched_setaffinity(0, {int(c) for c in os.environ["LUMOX_BENCH_CPUS"].split(",")})
    lumox = [os.environ["LUMOX_BIN"]]
    reference = [os.path.join(BUILD, "lumox_reference_window")]
    rows = []
    with Session() as s:
        if settings:
            folder = os.path.join(s.config_home, "LumoxVedudo")
            os.makedirs(folder, exist_ok=True)
            shutil.copy(settings, os.path.join(folder, "settings.json"))
        env = s.env(**FRAME_ENV)
        _, painter = first_frame_ms(reference, env, with_painter=True)
        other = "opengl" if painter == "software" else "software"
        for i in range(pairs + 1):
            # Alternate which one starts first, so that neither always
            # follows the other's exit.
            if i % 2:
                ref_ms, lumox_ms = first_frame_ms(reference, env), first_frame_ms(lumox, env)
            else:
                lumox_ms, ref_ms = first_frame_ms(lumox, env), first_frame_ms(reference, env)
            other_ms = first_frame_ms(reference + ["--painter", other], env)
            if i:  # the first pair warms the caches
                rows.append((lumox_ms, ref_ms, other_ms))
    print(f"start to first frame, {pairs} warm pairs, load {open('/proc/loadavg').read().split()[0]}"
          + (f", cpus {os.environ['LUMOX_BENCH_CPUS']}" if os.environ.get("LUMOX_BENCH_CPUS") else "")
          + f", painter {painter} (other {other})")
    print(f"pair   lumox_ms   reference_ms   ratio   {other}_reference_ms   ratio")
    for n, (l, r, o) in enumerate(rows, 1):
        print(f"{n:4d}   {l:8.1f}   {r:12.1f}   {l / r:5.2f}   {o:{len(other) + 13}.1f}   {l / o:5.2f}")
    ratios = [l / r for l, r, _ in rows]
    print(f"median lumox {statistics.median(l for l, _, _ in rows):.1f} ms, "
          f"reference {statistics.median(r for _, r, _ in rows):.1f} ms, "
          f"ratio {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f}); "
          f"{other} reference {statistics.median(o for _, _, o in rows):.1f} ms, "
          f"ratio {statistics.median(l / o for l, _, o in rows):.2f}")


if __name__ == "__main__":
    main()
