"""Shared by the tray and hotkey end-to-end cases: settings files, another
X client's key grabs (tests/e2e/tools/x_keys.cpp), a fake tray host on the
session bus (tests/fakes/fake_status_notifier_watcher.py), and adopting the
instance that a restart starts."""
import ctypes
import json
import os
import subprocess
import time

from media_fixtures import Player, system_python

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")
X_KEYS = os.path.join(TOOLS, "lumox_x_keys")
WATCHER = os.path.join(HERE, "..", "fakes", "fake_status_notifier_watcher.py")


def fired(lumox):
    """The hotkey ids lumox has logged, in order."""
    return [int(l.rsplit(" ", 1)[1]) for l in lumox.out_lines if l.startswith("[HOTKEY] Triggered hotkey ID: ")]


def press(s, lumox, combos, hotkey_id):
    """Presses combinations (xdotool key syntax, blank-separated) and waits
    until hotkey_id is logged after them; returns the ids logged since. As
    lumox handles key events in order, an id that is missing before
    hotkey_id did not fire."""
    before = len(fired(lumox))
    s.xdotool("key", *combos.split())
    deadline = time.monotonic() + 10
    while hotkey_id not in fired(lumox)[before:]:
        assert time.monotonic() < deadline, f"{combos}: no hotkey {hotkey_id}; stdout:\n{lumox.stdout[-3000:]}"
        time.sleep(0.05)
    return fired(lumox)[before:]


def hold_keys(s, mods, key):
    """Another X client that holds the combination until stopped."""
    holder = Player([X_KEYS, "hold", mods, key], s.env())
    holder.wait_for_line("HELD")
    s._children.append(holder.proc)
    return holder


def map_key(s, code, keysym):
    out = subprocess.run([X_KEYS, "map", str(code), keysym], env=s.env(), capture_output=True, text=True,
                         timeout=10)
    assert out.stdout.strip() == "MAPPED", out.stdout + out.stderr


def key_is_mapped(s, key):
    out = subprocess.run([X_KEYS, "taken", "none", key], env=s.env(), capture_output=True, text=True, timeout=10)
    return out.returncode != 3


class TrayHost(Player):
    """The fake StatusNotifierWatcher; start it before lumox."""

    def __init__(self, s):
        super().__init__([system_python(), WATCHER], s.env())
        self.wait_for_line("READY")
        s._children.append(self.proc)

    def ask(self, answer, **command):
        """Sends a command; returns the rest of its answer line."""
        after = len(self.lines)
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            for line in list(self.lines[after:]):
                if line.startswith(answer):
                    return line[len(answer):].strip()
                assert not line.startswith("ERROR"), line
            time.sleep(0.05)
        raise AssertionError(f"tray host gave no {answer!r}; output:\n" + "\n".join(self.lines))

    def registrations(self):
        return [line.split()[1:] for line in self.lines if line.startswith("REGISTERED ")]


def adopt_orphans():
    """Makes this process the parent of orphaned descendants (a restarted
    lumox, started detached), so that their exit codes can be read."""
    PR_SET_CHILD_SUBREAPER = 36
    libc = ctypes.CDLL(None, use_errno=True)
    assert libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0, os.strerror(ctypes.get_errno())


def window_pids(s, title):
    out = s.x("xdotool", "search", "--name", f"^{title}$", check=False).split()
    pids = []
    for wid in out:
        pid = s.x("xdotool", "getwindowpid", wid, check=False).strip()
        if pid:
            pids.append(int(pid))
    return pids
