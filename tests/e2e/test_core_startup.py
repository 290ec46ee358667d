"""Start-up and the ways out: the start-up log, the island's clock, the
settings window realised but hidden, and exit code 0 on every normal end."""
import datetime
import json
import os
import re
import signal
import socket
import subprocess
import time

from lumox_harness import Session, run
from settings_fixtures import click_settings_cog, write_settings

HERE = os.path.dirname(os.path.abspath(__file__))
# pyatspi is a Debian package: use the system interpreter for the tree dump.
SYSTEM_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else "python3"


def accessible_texts(session):
    out = subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "atspi_texts.py"), "Lumox"], env=session.env(),
                         capture_output=True, text=True, timeout=60).stdout
    try:
        return [entry[1] for entry in json.loads(out)]
    except ValueError:
        return []


def startup_log_and_windows():
    with Session() as s:
        lumox = s.start_lumox()
        line = lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved: HWND\(\d+\)$")
        island = s.wait_for_window("Lumox Pill")
        # The id in the log is the island's native window, in decimal.
        assert int(re.search(r"HWND\((\d+)\)", line).group(1)) == int(island.id, 16), (line, island)
        # Only the desktop widgets' first update is logged before it: the
        # window is set up before anything else reports.
        assert lumox.out_lines[0].startswith("[WIDGET-DEBUG] update_widget_lifecycles: "), lumox.stdout
        assert lumox.out_lines[1] == line, lumox.stdout
        time.sleep(1.5)  # start-up has realised it; a few main ticks later it is still hidden
        settings = s.find_window("Lumox Settings")
        assert settings is not None, "the settings window is realised at start-up"
        assert not settings.mapped, settings
        # Both windows carry the application's icon for the title bar and the task switcher.
        for window in (settings, island):
            icon = s.x("xprop", "-id", window.id, "_NET_WM_ICON")
            assert "_NET_WM_ICON(CARDINAL) = " in icon, (window, icon[:200])
        assert lumox.proc.poll() is None, lumox.stderr


def closed_local_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def startup_log_in_order():
    """The whole start-up as the log tells it: the island's window first, its
    styling, the first calendar poll after 3 s, then the first update check
    after 5 s, which fails here without
    a server; and the missing settings file on standard error."""
    port = closed_local_port()
    with Session() as s:
        started = time.monotonic()
        lumox = s.start_lumox(LUMOX_UPDATE_URL=f"http://127.0.0.1:{port}")
        lumox.wait_for_line(r"^\[UPDATER-ERROR\] Periodic update check failed: ", timeout=30)
        assert time.monotonic() - started >= 5, "the first update check waits 5 s"
        expected = [
            r"^\[WIDGET-DEBUG\] update_widget_lifecycles: enabled=false, stats_enabled=false, clock_enabled=false "
            r"=> should_stats=false$",
            r"^\[SETUP\] HWND successfully resolved: HWND\(\d+\)$",
            r"^\[DIAGNOSTICS\] --- BEFORE STYLE MODIFICATIONS ---$",
            r"^\[DIAGNOSTICS\] --- AFTER STYLE MODIFICATIONS ---$",
            # The calendar's first poll after 3 s: no source is configured.
            r"^\[CALENDAR-BG\] Polling calendar events\.\.\.$",
            r"^\[CALENDAR-BG\] Calendar events polled\. Count: 0$",
            r"^\[UPDATER\] Running periodic update check\.\.\.$",
            r"^\[RESOLVER-DEBUG\] Resolving netloc: '127\.0\.0\.1:%d'$" % port,
            r"^\[UPDATER-ERROR\] Periodic update check failed: .+",
        ]
        lines = list(lumox.out_lines)
        at = 0
        for pattern in expected:
            rx = re.compile(pattern)
            while at < len(lines) and not rx.search(lines[at]):
                at += 1
            assert at < len(lines), f"{pattern!r} missing or out of order in:\n" + "\n".join(lines)
            at += 1
        assert lumox.out_lines[1].startswith("[SETUP] HWND successfully resolved: "), lumox.stdout
        assert lumox.err_lines[:1] == ['[SETTINGS-ERROR] Failed to parse settings.json: '
                                       'Error("EOF while parsing a value", line: 1, column: 0)'], lumox.stderr
        assert lumox.proc.poll() is None, lumox.stderr


def island_shows_the_time():
    with Session() as s:
        write_settings(s, {"appearance": {"idle_pill_mode": "all"},
                           "clock": {"mode_24h": True, "show_seconds": False, "show_weekday": True,
                                     "show_date": True}})
        lumox = s.start_lumox(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        s.wait_for_window("Lumox Pill")
        # The accessibility registry may need a moment before it lists us.
        deadline = time.monotonic() + 30
        while True:
            texts = accessible_texts(s)
            now = datetime.datetime.now()
            times = {(now + datetime.timedelta(seconds=d)).strftime("%H:%M") for d in (-60, 0, 60)}
            date = f"{now:%a} {now:%b} {now.day}".upper()
            if (times & set(texts) and date in texts) or time.monotonic() > deadline:
                break
            time.sleep(1)
        assert times & set(texts), (sorted(times), texts)
        assert date in texts, (date, texts)
        assert lumox.proc.poll() is None, lumox.stderr


def accessible_images(session):
    out = subprocess.run([SYSTEM_PYTHON, os.path.join(HERE, "atspi_texts.py"), "Lumox"], env=session.env(),
                         capture_output=True, text=True, timeout=60).stdout
    try:
        return [(x, y) for role, _name, x, y in json.loads(out) if role in ("image", "icon")]
    except ValueError:
        return []


def settings_window_opens_from_the_island():
    with Session() as s:
        lumox = s.start_lumox(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        island = s.wait_for_window("Lumox Pill")
        time.sleep(1.5)
        assert not s.find_window("Lumox Settings").mapped
        s.click(island.x + island.width // 2, island.y + 12)  # the collapsed pill expands the island
        deadline = time.monotonic() + 20
        icons = []
        while time.monotonic() < deadline and not icons:
            time.sleep(1)
            icons = [p for p in accessible_images(s) if island.y <= p[1] <= island.y + 70]
        assert icons, "the expanded island shows its tab bar"
        opened = click_settings_cog(s, lumox)
        # At least 1000 wide, wider where the widest page needs it; centred by its real size.
        assert opened.width >= 1000 and opened.height == 700, opened
        assert (opened.x, opened.y) == ((1920 - opened.width) // 2, (1080 - 700) // 2), opened
        lumox.wait_for_line(r"^\[SETTINGS-OPENED\] on_open_settings callback fired$")
        s.screenshot("core_settings_open.png")


def every_signal_ends_with_zero():
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        with Session() as s:
            lumox = s.start_lumox()
            lumox.wait_for_line(r"^\[SETUP\] HWND")
            lumox.proc.send_signal(sig)
            code = lumox.proc.wait(10)
            assert code == 0, (sig, code, lumox.stderr)


run([startup_log_and_windows, startup_log_in_order, island_shows_the_time, settings_window_opens_from_the_island,
     every_signal_ends_with_zero])
