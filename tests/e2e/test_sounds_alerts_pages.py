"""The Sounds and Intelligence & Alerts pages with the real pointer and
keyboard: both are opened from the sidebar; a custom sound is uploaded
through the desktop's file chooser portal (a fake one on the session bus),
lands in settings.json and on its row, and plays on preview; a file that is
not audio is refused on the row; switching the "Key Overlay" monitor off
keeps caps lock from showing its alert, and on again brings it back. One
start of lumox serves all of it."""
import json
import os
import re
import shutil
import subprocess
import urllib.parse

from alert_fixtures import keys_seen, wait_for_first_tick, wait_for_reading
from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility, system_python
from panels_fixtures import wait_for
from settings_fixtures import open_page, open_settings, position_of, positions_of, wait_for_file, write_settings

HERE = os.path.dirname(os.path.abspath(__file__))
PORTAL = os.path.join(HERE, "..", "fakes", "fake_file_chooser_portal.py")
TICK_S = 1.0
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")


def start_portal(s, answers):
    """The fake portal, answering the dialogs in order from `answers`."""
    answers_file = os.path.join(s.tmp, "portal_answers.json")
    with open(answers_file, "w") as f:
        json.dump(answers, f)
    log = os.path.join(s.tmp, "portal_log")
    p = subprocess.Popen([system_python(), PORTAL, "--answers", answers_file, "--log", log], env=s.env(),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    s._children.append(p)
    assert p.stdout.readline().strip() == "ready"
    return log


def button_in_row(s, window, label, row_title):
    """Centre of the button `label` on the row whose title is row_title:
    the one standing level with the title."""
    _x, y = position_of(s, row_title, window)
    x, by = min(positions_of(s, label, window), key=lambda p: abs(p[1] - y))
    assert abs(by - y) < 20, (label, row_title, by, y)
    return x + 8, by + 6


def scroll(s, window, button):
    """Ten wheel steps over the page area (5 down, 4 up)."""
    s.move_pointer(window.x + window.width - 200, window.y + window.height // 2)
    s.xdotool("click", "--repeat", "10", "--delay", "30", str(button))


def sounds_and_alerts_pages():
    with Session(compositor=True) as s:
        # The idle texts of the caps lock case, so its pixel probes hold.
        write_settings(s, {"appearance": {"idle_pill_mode": "all"}})
        sound = os.path.join(s.home, "My Sounds", "door bell.wav")
        os.makedirs(os.path.dirname(sound))
        shutil.copy(os.path.join(os.environ.get("LUMOX_BUILD_DIR", "build"), "ui", "assets", "sounds",
                                 "click_003.wav"), sound)
        notes = os.path.join(s.home, "notes.txt")
        with open(notes, "w") as f:
            f.write("not a sound")
        portal_log = start_portal(s, [
            {"response": 0, "uris": ["file://" + urllib.parse.quote(sound)]},
            {"response": 0, "uris": ["file://" + urllib.parse.quote(notes)]},
        ])
        start_accessibility(s)
        laptop = os.path.join(os.environ.get("LUMOX_SOURCE_DIR", "."), "tests", "fixtures", "sys", "laptop")
        lumox = s.start_lumox(**accessibility_env(), LUMOX_SYS_ROOT=laptop)
        pill = s.wait_for_window("Lumox Pill")
        wait_for_first_tick(s, lambda names: next((n for n in names if TIME.fullmatch(n)), None))
        _icons, window = open_settings(s, lumox)

        # Sounds: upload through the portal, see the file and the row name it.
        open_page(s, window, "Sounds", "SOUND STUDIO")
        s.screenshot("sounds_page.png")
        s.click(*button_in_row(s, window, "Upload", "Timer complete"))
        wait_for_file(s, lambda d: d.get("sounds", {}).get("custom_timer_complete_path") == sound,
                      "the picked file is stored")
        wait_for(s, lambda t: "Custom sound: " + sound in t and "Replace" in t and "Reset" in t,
                 "the row names the custom sound")
        with open(portal_log) as f:
            call = json.loads(f.readline())
        assert call["title"] == "Select Custom Timer Complete Sound", call
        s.click(*button_in_row(s, window, "Preview", "Timer complete"))
        lumox.wait_for_line(r"^\[SOUND\] Playing custom timer_complete sound: " + sound.replace(".", r"\.") + "$")
        # A file that is not audio is refused on its row and stored nowhere.
        s.click(*button_in_row(s, window, "Replace", "Timer complete"))
        wait_for(s, lambda t: '"notes.txt" is not an MP3 or WAV file: not used.' in t, "the refusal shows")
        assert wait_for_file(s, lambda d: True, "")["sounds"]["custom_timer_complete_path"] == sound
        s.screenshot("sounds_page_custom.png")
        scroll(s, window, 5)
        s.screenshot("sounds_page_bottom.png")
        scroll(s, window, 4)

        # Intelligence & Alerts: the keys monitor decides whether caps lock shows.
        open_page(s, window, "Intelligence & Alerts", "ALERT STUDIO")
        s.screenshot("alerts_page.png")
        s.xdotool("key", "Caps_Lock")
        wait_for_reading(lambda: keys_seen(s, pill), "green", TICK_S + 1.5, "the caps lock alert with the monitor on")
        wait_for_reading(lambda: keys_seen(s, pill), "none", TICK_S + 4.0, "the alert to go")

        x, y = position_of(s, "Key Overlay", window)
        s.click(x + 10, y + 6)
        wait_for_file(s, lambda d: d.get("lumox_alert", {}).get("monitor_keys") is False, "the chip stores the flag")
        s.screenshot("alerts_page_keys_off.png")
        s.xdotool("key", "Caps_Lock")
        # Two ticks see the key; no keyboard shows meanwhile.
        try:
            seen = wait_for_reading(lambda: keys_seen(s, pill) != "none", True, TICK_S * 2 + 0.5, "")
        except AssertionError:
            seen = None
        assert seen is None, "the caps lock alert showed with its monitor off"

        # On again: the next change shows (the unseen one was still recorded).
        s.click(x + 10, y + 6)
        wait_for_file(s, lambda d: d.get("lumox_alert", {}).get("monitor_keys") is True, "the chip stores it back")
        s.xdotool("key", "Caps_Lock")
        wait_for_reading(lambda: keys_seen(s, pill), "green", TICK_S + 1.5, "the alert with the monitor on again")
        scroll(s, window, 5)
        s.screenshot("alerts_page_bottom.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([sounds_and_alerts_pages])
