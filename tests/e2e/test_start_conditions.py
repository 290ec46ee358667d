"""How lumox starts in the set-ups around the usual one: a second start on
the same display shows the running copy's settings window and ends with 0
(one line said), while a copy that was killed leaves nothing that blocks the
next; without an X display lumox says in one line what is missing and ends
with 1; without a session bus address it starts no bus of its own (the user
bus of XDG_RUNTIME_DIR is taken where there is one) and says so once."""
import os
import signal
import subprocess
import time

from desktop_fixtures import window_pids
from lumox_harness import BIN, Process, Session, poll, run

SHOWN = "Lumox is already running on this display: its settings window is shown."


def owns_copy_name(s, address=None):
    names = subprocess.run(["dbus-send", "--bus=" + (address or s.bus_address), "--print-reply",
                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                           capture_output=True, text=True, timeout=10).stdout
    return "app.lumox.Lumox.display_" + s.display[1:] in names


def processes_of(home):
    """The processes running with this HOME."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if b"HOME=" + home.encode() + b"\0" in f.read() + b"\0":
                    found.append(int(pid))
        except OSError:
            pass
    return found


def a_second_start_shows_the_settings_of_the_first():
    with Session() as s:
        first = s.start_lumox()
        first.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        # Made once the pill is drawn, and not shown.
        assert not s.wait_for_window("Lumox Settings", mapped=False).mapped

        second = Process([os.path.abspath(BIN)], s.env())
        assert second.proc.wait(30) == 0, second.stderr
        second.stop()
        assert second.out_lines == [SHOWN], second.stdout
        assert second.err_lines == [], second.stderr
        s.wait_for_window("Lumox Settings")
        assert window_pids(s, "Lumox Pill") == [first.proc.pid]
        assert first.proc.poll() is None


def a_killed_copy_does_not_block_the_next():
    with Session() as s:
        crashed = s.start_lumox()
        crashed.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        assert owns_copy_name(s)
        os.killpg(crashed.proc.pid, signal.SIGKILL)
        crashed.proc.wait(10)

        following = s.start_lumox()
        following.wait_for_line(r"^\[SETUP\] HWND successfully resolved", timeout=30)
        assert SHOWN not in following.out_lines
        poll(lambda: window_pids(s, "Lumox Pill"), lambda pids: pids == [following.proc.pid], "one island")
        assert owns_copy_name(s)
        assert following.stop() == 0


def without_a_display_one_line_and_exit_1():
    with Session() as s:
        unused = next(n for n in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        cases = [
            ({}, "Lumox needs an X11 display: DISPLAY is not set"),
            ({"DISPLAY": f":{unused}"}, f"Lumox needs an X11 display: cannot connect to DISPLAY=:{unused}"),
            ({"WAYLAND_DISPLAY": "wayland-0"},
             "Lumox needs an X11 display (under Wayland: XWayland's display): DISPLAY is not set"),
        ]
        for extra, line in cases:
            env = {k: v for k, v in s.env().items() if k != "DISPLAY"}
            env.update(extra)
            out = subprocess.run([os.path.abspath(BIN)], env=env, capture_output=True, text=True, timeout=30)
            assert out.returncode == 1, (extra, out.returncode, out.stderr)
            assert out.stderr.splitlines() == [line], (extra, out.stderr)
            assert out.stdout == "", (extra, out.stdout)


def without_a_bus_address_no_bus_is_launched():
    with Session() as s:
        env = {k: v for k, v in s.env().items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        lumox = Process([os.path.abspath(BIN)], env)
        s.lumox = lumox
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved", timeout=30)
        assert s.find_window("Lumox Pill").mapped
        assert lumox.stop() == 0, lumox.stderr
        bus_lines = [l for l in lumox.out_lines if "bus" in l.lower()]
        assert bus_lines == ["[DBUS] No session bus (DBUS_SESSION_BUS_ADDRESS is not set): running without "
                             "media control, desktop portals and the one-copy check"], bus_lines
        # A launched bus leaves its address in ~/.dbus and runs on after lumox
        # (until the display ends), with lumox's environment.
        assert not os.path.exists(os.path.join(s.home, ".dbus"))
        assert processes_of(s.home) == [s._bus_pid], processes_of(s.home)


def without_a_bus_address_the_user_bus_is_taken():
    with Session() as s:
        socket = os.path.join(s.runtime_dir, "bus")
        user_bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                     "--address=unix:path=" + socket], env=s.env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        s._children.append(user_bus)
        poll(lambda: os.path.exists(socket), bool, "the user bus listens")
        env = {k: v for k, v in s.env().items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        lumox = Process([os.path.abspath(BIN)], env)
        s.lumox = lumox
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved", timeout=30)
        poll(lambda: owns_copy_name(s, "unix:path=" + socket), bool, "the copy's name on the user bus")
        assert not [l for l in lumox.out_lines if l.startswith("[DBUS]")], lumox.stdout
        assert lumox.stop() == 0, lumox.stderr


def help_and_version_print_without_a_display():
    """Nothing of a running copy is needed to print the command line or the
    version: each comes on standard output with exit 0, display or not."""
    with Session() as s:
        env = {k: v for k, v in s.env().items() if k != "DISPLAY"}
        for args, first_line in [(["--help"], "Usage: lumox "), (["-h"], "Usage: lumox "),
                                 (["--version"], "Lumox 0.1.0")]:
            out = subprocess.run([os.path.abspath(BIN)] + args, env=env, capture_output=True, text=True, timeout=30)
            assert out.returncode == 0 and out.stderr == "", (args, out.returncode, out.stderr)
            assert out.stdout.splitlines()[0].startswith(first_line), (args, out.stdout)
        version = subprocess.run([os.path.abspath(BIN), "--version"], env=env, capture_output=True, text=True,
                                 timeout=30)
        assert version.stdout == "Lumox 0.1.0\n", version.stdout


if __name__ == "__main__":
    run([a_second_start_shows_the_settings_of_the_first, a_killed_copy_does_not_block_the_next,
         without_a_display_one_line_and_exit_1, without_a_bus_address_no_bus_is_launched,
         without_a_bus_address_the_user_bus_is_taken, help_and_version_print_without_a_display])
