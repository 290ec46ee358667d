"""The session bus going away while Lumox runs, and a new bus started at the
same address: Lumox says each in one line, then holds its one-copy name on
the new bus again (a `lumox --toggle` reaches it) and its tray icon
registers with the new bus's tray host."""
import os
import signal
import subprocess

from desktop_fixtures import TrayHost
from lumox_harness import BIN, Session, poll, run, session_bus_config


def start_bus(s, address):
    out = subprocess.run(["dbus-daemon", "--config-file=" + session_bus_config(s.tmp), "--address=" + address,
                          "--fork", "--print-address=1", "--print-pid=1", "--nopidfile"], capture_output=True,
                         text=True, check=True, env=s.env()).stdout.split()
    return int(out[1])


def stop_bus(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except OSError:
        pass


def name_owned(address, name):
    out = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                          "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                         capture_output=True, text=True, timeout=10).stdout
    return "boolean true" in out


def a_bus_started_again_at_its_address_gets_the_name_and_the_tray_back():
    with Session() as s:
        address = "unix:path=" + os.path.join(s.tmp, "session-bus")
        s.bus_address = address  # what the programs of the session are given
        name = "app.lumox.Lumox.display_" + s.display.lstrip(":")
        pid = start_bus(s, address)
        try:
            host = TrayHost(s)
            lumox = s.start_lumox()
            s.wait_for_window("Lumox Pill")
            poll(host.registrations, lambda r: len(r) == 1, "the tray icon registers", detail=lambda: lumox.stdout)
            assert name_owned(address, name)

            stop_bus(pid)
            lumox.wait_for_line(r"^\[DBUS\] The session bus went away \(" + address + r"\): ")
            pid = start_bus(s, address)
            host = TrayHost(s)
            lumox.wait_for_line(r"^\[DBUS\] The session bus is back \(" + address + r"\)$")
            poll(lambda: name_owned(address, name), bool, "the one-copy name is held again",
                 detail=lambda: lumox.stdout)
            poll(host.registrations, lambda r: len(r) == 1, "the tray icon registers with the new bus",
                 detail=lambda: lumox.stdout)
            toggle = subprocess.run([BIN, "--toggle"], env=s.env(), capture_output=True, text=True, timeout=30)
            assert toggle.returncode == 0, toggle.stdout + toggle.stderr
            lumox.wait_for_line(r"^\[HOTKEY\] Action from the command line: toggle_lumox$")
            lines = [l for l in lumox.out_lines if l.startswith("[DBUS]")]
            assert len(lines) == 2, lines
            assert lumox.proc.poll() is None, lumox.stderr
        finally:
            stop_bus(pid)


run([a_bus_started_again_at_its_address_gets_the_name_and_the_tray_back])
