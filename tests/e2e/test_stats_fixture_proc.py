"""The stats tab follows the machine's counters: lumox reads its /proc and
/sys from a fixture tree, and as the tree is rewritten while it runs (CPU
load, memory in use, the GPU's busy figure), the three cards' values follow
within a few seconds, in both directions. The values are read through the
accessibility tree; the loaded state is saved as a screenshot."""
import os
import tempfile
import threading
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import TAB_IDS, percent, stats_values, tab_button, texts

MEM_TOTAL_KB = 8_000_000
TICKS_PER_STEP = 100  # clock ticks the fixture's CPUs spend per counter update


def write_atomically(path, text):
    """Readers see the old file or the new one, never a half-written one."""
    tmp = path + ".new"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


class FixtureMachine:
    """A /proc and /sys tree with one CPU line, a meminfo, one process (for the
    camera watcher's walk over /proc/<pid>/fd) and one DRM card with a busy
    figure. A thread advances the CPU counters ten times a second by whole
    steps of the set load, so every interval a poll measures shows exactly it."""

    def __init__(self, root):
        self.proc = os.path.join(root, "proc")
        self.sys = os.path.join(root, "sys")
        os.makedirs(os.path.join(self.proc, "1", "fd"))
        os.symlink("/dev/null", os.path.join(self.proc, "1", "fd", "0"))
        self.gpu_file = os.path.join(self.sys, "class", "drm", "card0", "device", "gpu_busy_percent")
        os.makedirs(os.path.dirname(self.gpu_file))
        self.busy, self.idle = 0, 0
        self.cpu_load = 0
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._advance()
        self.set(cpu=0, memory=0, gpu=0)
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(2)
        return False

    def env(self):
        return {"LUMOX_PROC_ROOT": self.proc, "LUMOX_SYS_ROOT": self.sys}

    def set(self, cpu, memory, gpu):
        with self._lock:
            self.cpu_load = cpu
        available = MEM_TOTAL_KB * (100 - memory) // 100
        write_atomically(os.path.join(self.proc, "meminfo"),
                         f"MemTotal:       {MEM_TOTAL_KB} kB\n"
                         f"MemFree:        {available // 2} kB\n"
                         f"MemAvailable:   {available} kB\n"
                         f"Buffers:        1000 kB\n"
                         f"Cached:         {available // 4} kB\n")
        write_atomically(self.gpu_file, f"{gpu}\n")

    def _advance(self):
        with self._lock:
            busy = TICKS_PER_STEP * self.cpu_load // 100
            self.busy += busy
            self.idle += TICKS_PER_STEP - busy
            user, system = self.busy - self.busy // 3, self.busy // 3
            write_atomically(os.path.join(self.proc, "stat"),
                             f"cpu  {user} 0 {system} {self.idle} 0 0 0 0 0 0\n"
                             f"cpu0 {user} 0 {system} {self.idle} 0 0 0 0 0 0\n"
                             "intr 0\nctxt 0\nbtime 0\nprocesses 1\nprocs_running 1\nprocs_blocked 0\n")

    def _run(self):
        while not self._stop.wait(0.1):
            self._advance()


def wait_for_values(s, want, timeout):
    """Waits until each card's value is within 0.15 of what is wanted."""
    deadline = time.monotonic() + timeout
    values = {}
    while True:
        values = stats_values(texts(s))
        got = {k: percent(values.get(k) or "") for k in want}
        if all(v is not None and abs(v - want[k]) <= 0.15 for k, v in got.items()):
            return values
        if time.monotonic() > deadline:
            raise AssertionError(f"the stats cards do not show {want}; shown: {values}\n"
                                 f"stdout:\n{s.lumox.stdout[-2000:]}\nstderr:\n{s.lumox.stderr[-2000:]}")
        time.sleep(0.2)


def stats_follow_the_fixture_tree():
    with tempfile.TemporaryDirectory(prefix="lumox-proc-") as root, FixtureMachine(root) as machine, \
            Session(compositor=True) as s:
        machine.set(cpu=25, memory=40, gpu=30)
        start_accessibility(s)
        s.start_lumox(**accessibility_env(), **machine.env())
        s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 15)
        deadline = time.monotonic() + 10
        while "Connect your player" not in texts(s):
            assert time.monotonic() < deadline, "hovering opens the island"
            time.sleep(0.25)
        s.click(*tab_button(TAB_IDS.index("stats")))

        # Each step: the poll runs once a second and the island reads it on
        # its own one-second tick, so a change shows within about two
        # seconds; the deadline leaves room for a loaded machine.
        for step, (cpu, memory, gpu) in enumerate([(25, 40, 30), (75, 80, 60), (25, 40, 30)]):
            if step:
                machine.set(cpu=cpu, memory=memory, gpu=gpu)
            wait_for_values(s, {"CPU": cpu, "Memory": memory, "GPU": gpu}, timeout=8 if step else 15)
            if step == 1:
                time.sleep(2)  # a few samples at the new level in the history graphs
                s.screenshot("stats_fixture_proc.png")
        assert s.lumox.proc.poll() is None, s.lumox.stderr


run([stats_follow_the_fixture_tree])
