"""The Media Player, Shelf & Share and About pages of the settings window,
driven with the real pointer: each opens from its sidebar entry, a Media
Player switch and a share provider button are saved to settings.json, and the
About page's update button checks a manifest served on the loopback, shows
the newer version and then opens its download address through the desktop's
opener, as do the page's links. One start of lumox serves all of it."""
import json
import os
import stat
import time

from lumox_harness import Session, run
from panels_fixtures import shown, wait_for
from settings_fixtures import LoopbackServer, open_page, position_of, start_with_settings_open, switch_of, wait_for_file


def manifest(version):
    """The update manifest that names `version`."""
    return json.dumps({"version": version, "channel": "stable", "url": "https://lumox.app/download/" + version})


def fake_opener(folder):
    """An xdg-open on PATH that notes each address it is given; returns the
    PATH and the file it writes."""
    bin_dir = os.path.join(folder, "bin")
    os.makedirs(bin_dir)
    log = os.path.join(folder, "opened.txt")
    script = os.path.join(bin_dir, "xdg-open")
    with open(script, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{log}'\n")
    os.chmod(script, stat.S_IRWXU)
    return bin_dir + os.pathsep + os.environ.get("PATH", ""), log


def opened(log):
    try:
        with open(log) as f:
            return f.read().splitlines()
    except OSError:
        return []


def wait_for_opened(log, address, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if address in opened(log):
            return
        time.sleep(0.1)
    raise AssertionError(f"{address} was not opened; opened: {opened(log)}")


def scrolled_to(s, window, name):
    """Turns the wheel over the page area until `name` is inside the window;
    returns where it is."""
    for _ in range(12):
        for role, text, x, y in shown(s):
            if role == "label" and text == name and window.y + 40 <= y < window.y + window.height - 40:
                return x, y
        s.xdotool("mousemove", window.x + window.width - 200, window.y + window.height // 2, "click", 5)
    raise AssertionError(f"{name!r} never came into view")


def media_shelf_and_about_pages():
    server = LoopbackServer("application/json", manifest("0.1.0"), "/version.json")
    with Session(compositor=True) as s:
        path, log = fake_opener(s.tmp)
        lumox, _pill, _icons, window = start_with_settings_open(s, PATH=path, LUMOX_UPDATE_URL=server.base)

        # Media Player: the waveform in the pill is on by default; its switch saves it off.
        open_page(s, window, "Media Player", "Engine Behavior")
        _x, y = position_of(s, "Pill Media Waveform", window)
        s.click(*switch_of(window, y))
        wait_for_file(s, lambda d: d.get("media", {}).get("pill_waveform") is False,
                      "the switch saves media.pill_waveform")
        s.screenshot("settings_media_player.png")

        # Shelf & Share: KDE Connect becomes the default provider.
        open_page(s, window, "Shelf & Share", "Shelf Settings")
        s.screenshot("settings_shelf_share.png")
        x, y = scrolled_to(s, window, "KDE Connect")
        s.click(x + 10, y + 6)
        wait_for_file(s, lambda d: d.get("drop", {}).get("default_provider") == "kdeconnect",
                      "the button saves drop.default_provider")
        lumox.wait_for_line(r"^\[SETTINGS-LOG\] on_string_setting_changed start: drop-default-provider = kdeconnect$")
        s.screenshot("settings_shelf_share_kdeconnect.png")

        # About: the periodic check has found nothing new; then the maker
        # publishes 0.2.0 and a press of the button finds it.
        lumox.wait_for_line(r"^\[UPDATER\] App is up to date \(v0\.1\.0\)\.$", timeout=30)
        server.body = manifest("0.2.0")
        open_page(s, window, "About", "Lumox Updates")
        wait_for(s, lambda t: "v0.1.0 (Beta)" in t and "Check now" in t, "the page shows the version and its button")
        s.screenshot("settings_about.png")
        requests = server.requests
        x, y = position_of(s, "Check now", window)
        s.click(x + 10, y + 6)
        wait_for(s, lambda t: "New version available: v0.2.0" in t and "Download update" in t,
                 "the press finds the newer version", timeout=15)
        assert server.requests == requests + 1, server.requests
        s.screenshot("settings_about_update.png")
        x, y = position_of(s, "Download update", window)
        s.click(x + 10, y + 6)
        wait_for_opened(log, "https://lumox.app/download/0.2.0")
        lumox.wait_for_line(r"^\[UPDATER\] Opening update URL: https://lumox\.app/download/0\.2\.0$")

        # The links open the maker's site.
        x, y = scrolled_to(s, window, "Send Feedback")
        s.click(x + 10, y + 6)
        wait_for_opened(log, "https://lumox.app/#feedback")
        x, y = scrolled_to(s, window, "Website")
        s.click(x + 10, y + 6)
        wait_for_opened(log, "https://lumox.app")
        assert opened(log) == ["https://lumox.app/download/0.2.0", "https://lumox.app/#feedback",
                               "https://lumox.app"], opened(log)
        assert lumox.proc.poll() is None, lumox.stderr
    server.close()


run([media_shelf_and_about_pages])
