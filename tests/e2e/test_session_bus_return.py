"""The session bus going away while Lumox runs, and a new bus started at the
same address: Lumox says each in one line, then holds its one-copy name on
the new bus again (a `lumox --toggle` reaches it) and its tray icon
registers with the new bus's tray host. On a Wayland session KDE's global
shortcut service (the real one, grabbing on the X display) on the new bus is
given the shortcuts again, and a press reaches Lumox through it."""
import os
import re
import signal
import subprocess

from desktop_fixtures import TrayHost, press
from lumox_harness import BIN, Process, Session, poll, run, session_bus_config
from settings_fixtures import write_settings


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


def start_shortcut_service(s, address):
    """KDE's global shortcut service on the bus at address, grabbing its keys
    on the session's X display; returned once it holds its name."""
    service = Process(["kglobalaccel5"], s.env(DBUS_SESSION_BUS_ADDRESS=address))
    poll(lambda: name_owned(address, "org.kde.kglobalaccel"), bool, "KDE's shortcut service is on the bus",
         detail=lambda: service.stderr)
    return service


HELD = r"^\[HOTKEY\] KDE's global shortcut service holds 1 of 1 shortcuts for Lumox$"


def kdes_shortcut_service_on_the_bus_that_came_back_is_given_the_shortcuts_again():
    with Session() as s:
        socket = os.path.join(s.tmp, "session-bus")
        address = "unix:path=" + socket
        s.bus_address = address
        write_settings(s, {"shortcuts": {"toggle_lumox": "", "tab_clock": "Control+Alt+3", "open_settings": "",
                                         "quick_screenshot": ""}})
        pid = start_bus(s, address)
        service = start_shortcut_service(s, address)
        try:
            lumox = s.start_lumox(XDG_SESSION_TYPE="wayland")
            lumox.wait_for_line(HELD, timeout=20)
            press(s, lumox, "ctrl+alt+3", 103)

            # The service ends with its bus; a new bus comes with a new
            # service on it, which knows nothing of Lumox. (Started aside and
            # moved to the address once the service runs: Lumox connects as
            # soon as the socket is there.)
            service.stop()
            stop_bus(pid)
            lumox.wait_for_line(r"^\[DBUS\] The session bus went away \(" + address + r"\): ")
            os.makedirs(os.path.join(s.tmp, "aside"))
            aside = os.path.join(s.tmp, "aside", "session-bus")
            pid = start_bus(s, "unix:path=" + aside)
            service = start_shortcut_service(s, "unix:path=" + aside)
            os.rename(aside, socket)
            lumox.wait_for_line(r"^\[DBUS\] The session bus is back \(" + address + r"\)$")
            poll(lambda: [l for l in lumox.out_lines if re.match(HELD, l)], lambda held: len(held) == 2,
                 "the new service holds the shortcut", detail=lambda: lumox.stdout)
            press(s, lumox, "ctrl+alt+3", 103)
            said = [l for l in lumox.out_lines if l.startswith("[HOTKEY]") and not l.startswith("[HOTKEY] Triggered")]
            assert said == ["[HOTKEY] KDE's global shortcut service holds 1 of 1 shortcuts for Lumox"] * 2, said
            assert lumox.proc.poll() is None, lumox.stderr
        finally:
            service.stop()
            stop_bus(pid)


run([a_bus_started_again_at_its_address_gets_the_name_and_the_tray_back,
     kdes_shortcut_service_on_the_bus_that_came_back_is_given_the_shortcuts_again])
