"""The settings window's line about settings.json: a file refused at start
says so over the page area, with the reason and where the file is kept (and,
after the first change, was kept); a folder where nothing can be written
says at the first change that changes are not saved, and why."""
import os
import subprocess
import time

from lumox_harness import Session, run
from panels_fixtures import wait_for
from settings_fixtures import position_of, settings_path, sidebar_of, start_with_settings_open, switch_of

BROKEN = '{"appearance": {"border_radius": 12,}}'


def turn_off_file_shelf_tab(s, window):
    """Turns off the Tab Visibility page's file shelf switch: one change."""
    x, y = position_of(s, "Tab Visibility", sidebar_of(window))
    s.click(x + 10, y + 8)
    wait_for(s, lambda t: "Show File Shelf" in t, "the Tab Visibility page lists its switches")
    _lx, ly = position_of(s, "Show File Shelf", window)
    s.click(*switch_of(window, ly))


def line_of(texts, start):
    found = [t for t in texts if t.startswith(start)]
    return found[0] if found else None


def a_refused_file_is_said_with_where_it_is_kept():
    with Session(compositor=True) as s:
        path = settings_path(s)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(BROKEN)
        lumox, _pill, _icons, window = start_with_settings_open(s)
        start = path + " could not be read (trailing comma, line 1, column 37): Lumox started with the default settings."
        texts = wait_for(s, lambda t: line_of(t, start), "the window says the file was refused")
        assert line_of(texts, start) == start + " It is kept as " + path + ".bak when a setting is changed.", texts
        time.sleep(0.3)
        s.screenshot("settings_file_refused.png")

        turn_off_file_shelf_tab(s, window)
        texts = wait_for(s, lambda t: line_of(t, start) == start + " It was kept as " + path + ".bak.",
                         "after the first change the line says where the file was kept")
        with open(path + ".bak") as f:
            assert f.read() == BROKEN
        lumox.wait_for_line(r"^\[SETTINGS-LOG\] on_bool_setting_changed start: tab-drop = false$")


def read_only(folder):
    """Makes folder read-only for lumox (root, whom no mode stops, gets a
    read-only bind mount); returns the undo."""
    if os.geteuid() != 0:
        os.chmod(folder, 0o500)
        return lambda: os.chmod(folder, 0o700)
    subprocess.run(["mount", "--bind", folder, folder], check=True)
    subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True)
    return lambda: subprocess.run(["umount", folder], check=True)


def a_folder_that_takes_no_write_is_said_at_the_first_change():
    with Session(compositor=True) as s:
        path = settings_path(s)
        folder = os.path.dirname(path)
        os.makedirs(folder, exist_ok=True)
        with open(path, "w") as f:
            f.write('{"tabs": {"drop": true}}')
        undo = read_only(folder)
        try:
            lumox, _pill, _icons, window = start_with_settings_open(s)
            start = "Changes are not saved: " + path + " cannot be written ("
            assert not line_of(wait_for(s, lambda t: "Appearance" in t, "the window is open"), start)
            turn_off_file_shelf_tab(s, window)
            texts = wait_for(s, lambda t: line_of(t, start), "the window says the change is not saved")
            reason = "Permission denied" if os.geteuid() != 0 else "Read-only file system"
            assert line_of(texts, start) == start + reason + ").", texts
            # Logged before the window heard of it.
            assert "[SETTINGS-ERROR] Failed to write " + path + ": " + reason in lumox.err_lines, lumox.stderr
            time.sleep(0.3)
            s.screenshot("settings_file_not_saved.png")
            with open(path) as f:
                assert f.read() == '{"tabs": {"drop": true}}'
            s.stop_lumox()
        finally:
            undo()


run([a_refused_file_is_said_with_where_it_is_kept, a_folder_that_takes_no_write_is_said_at_the_first_change])
