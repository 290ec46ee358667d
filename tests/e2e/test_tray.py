"""The tray icon through a fake StatusNotifierWatcher on the private bus: its
tooltip and menu as a tray host reads them over D-Bus, a left click, and the
menu's items: "Settings" opens the settings window, "Restart" ends this
instance with 0 and leaves exactly one new one (with its own icon),
"Quit Lumox" ends with 0. (Every other end-to-end case runs without a tray
host, so those show that the program runs on without one.)"""
import json
import os
import time

from desktop_fixtures import TrayHost, adopt_orphans, window_pids
from lumox_harness import Session, run


def wait_for_registrations(host, count, timeout=15.0):
    deadline = time.monotonic() + timeout
    while len(host.registrations()) < count:
        assert time.monotonic() < deadline, "\n".join(host.lines)
        time.sleep(0.05)
    return host.registrations()


def wait_for_single_instance(s, old_pid, timeout=20.0):
    deadline = time.monotonic() + timeout
    pids = []
    while time.monotonic() < deadline:
        pids = window_pids(s, "Lumox Pill")
        if pids and old_pid not in pids:
            return pids
        time.sleep(0.1)
    raise AssertionError(f"island windows of {pids}")


def the_tray_menu_opens_settings_restarts_and_quits():
    adopt_orphans()
    with Session() as s:
        host = TrayHost(s)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        wait_for_registrations(host, 1)

        icon, title, text = json.loads(host.ask("TOOLTIP", tooltip=True))
        assert "Lumox Native" in (title, text), (icon, title, text)
        labels = [label.replace("&", "") for _, label in json.loads(host.ask("MENU", menu=True))]
        assert labels == ["Settings", "Restart", "Quit Lumox"], labels

        # A left click toggles the tray's invisible pill: nothing to see.
        host.ask("ACTIVATED", activate=True)
        host.ask("ACTIVATED", activate=True)
        assert lumox.proc.poll() is None

        host.ask("CLICKED", click="Settings")
        s.wait_for_window("Lumox Settings")

        # Restart: this instance ends with 0, one new instance runs and shows
        # its own icon.
        old_pid = lumox.proc.pid
        host.ask("CLICKED", click="Restart")
        assert lumox.proc.wait(15) == 0, lumox.stderr
        registered = wait_for_registrations(host, 2)
        assert registered[0][1] != registered[1][1], registered
        pids = wait_for_single_instance(s, old_pid)
        assert len(pids) == 1, pids

        # Quit on the new instance ends it with 0.
        host.ask("CLICKED", click="Quit Lumox")
        pid, status = os.waitpid(pids[0], 0)
        assert os.waitstatus_to_exitcode(status) == 0, status
        assert window_pids(s, "Lumox Pill") == []


if __name__ == "__main__":
    run([the_tray_menu_opens_settings_restarts_and_quits])
