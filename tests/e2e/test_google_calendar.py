"""Google Calendar from the Live Calendar page, against the fake Google on
127.0.0.1 and a fake browser (an xdg-open on PATH that follows the consent
address to the program's loopback listener): Connect, the account and its
calendars appear, the token file is private; choosing calendars brings their
events to the island's calendar card and takes a calendar's events away when
it is switched off; Disconnect removes the token file. One start of lumox
serves all of it."""
import datetime
import json
import os
import stat
import subprocess
import sys
import textwrap
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import shown, wait_for
from settings_fixtures import open_settings

HERE = os.path.dirname(os.path.abspath(__file__))
FAKE_GOOGLE = os.path.join(HERE, "..", "fakes", "fake_google.py")

BROWSER = textwrap.dedent("""\
    #!{python}
    # The user's browser: opens the address, follows redirects, keeps the page.
    import sys, urllib.request
    try:
        page = urllib.request.urlopen(sys.argv[1], timeout=20).read().decode()
    except Exception as e:
        page = "error: " + str(e)
    with open({pages!r}, "a") as f:
        f.write(page + "\\n")
""")


def morning_zone():
    """A fixed-offset zone in which it is now about 08:00, so that the fake's
    events two and three hours ahead fall on today."""
    now = datetime.datetime.now(datetime.timezone.utc)
    offset = (8 - now.hour) % 24
    if offset > 14:
        offset -= 24
    return f"LMX{-offset:+d}"  # POSIX zones count west of UTC as positive


def start_fake_google():
    proc = subprocess.Popen([sys.executable, FAKE_GOOGLE, "e2e-client", "e2e-secret"], stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline().strip()
    assert line.startswith("READY "), line
    return proc, int(line.split()[1])


def position_of(s, name, inside=None):
    for role, text, x, y in shown(s):
        if role == "label" and text == name and (inside is None or inside(x, y)):
            return x, y
    raise AssertionError(f"{name!r} is not shown; shown: {[t for _r, t, _x, _y in shown(s)]}")


def click_text(s, name, inside=None, dx=8, dy=6):
    x, y = position_of(s, name, inside)
    s.click(x + dx, y + dy)


def connect_choose_and_disconnect():
    google, port = start_fake_google()
    zone = morning_zone()
    try:
        with Session(compositor=True) as s:
            base = f"http://127.0.0.1:{port}"
            config = os.path.join(s.home, "google_client.json")
            with open(config, "w") as f:
                json.dump({"client_id": "e2e-client", "client_secret": "e2e-secret", "auth_base": base,
                           "token_base": base, "userinfo_base": base, "calendar_base": base}, f)
            bin_dir = os.path.join(s.home, "bin")
            os.makedirs(bin_dir)
            pages = os.path.join(s.home, "browser_pages.txt")
            opener = os.path.join(bin_dir, "xdg-open")
            with open(opener, "w") as f:
                f.write(BROWSER.format(python=sys.executable, pages=pages))
            os.chmod(opener, 0o755)
            token_file = os.path.join(s.config_home, "LumoxVedudo", "google_calendar.json")
            settings_path = os.path.join(s.config_home, "LumoxVedudo", "settings.json")

            start_accessibility(s)
            lumox = s.start_lumox(**accessibility_env(), TZ=zone, LUMOX_GOOGLE_CONFIG=config,
                                  PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
            s.wait_for_window("Lumox Pill")
            _icons, window = open_settings(s, lumox)
            in_window = lambda x, y: window.x <= x < window.x + window.width and window.y <= y < window.y + window.height
            in_sidebar = lambda x, y: window.x <= x < window.x + 240 and window.y <= y < window.y + window.height

            click_text(s, "Live Calendar", in_sidebar)
            wait_for(s, lambda t: "Not connected" in t and "Connect Google" in t
                     and "Sign in once and Lumox will fetch events automatically." in t, "the page, not connected")
            s.screenshot("live_calendar_not_connected.png")

            # Connect: the fake browser follows the consent page back to lumox.
            click_text(s, "Connect Google", in_window)
            wait_for(s, lambda t: "ada@example.com" in t and "Google Calendar connected." in t
                     and "Disconnect" in t, "the account is connected", timeout=30)
            names = wait_for(s, lambda t: {"Ada", "Work", "Birthdays", "Tasks", "Holidays", "PRIMARY",
                                           "Connected Calendars (1 active)"} <= set(t),
                             "the calendar list of both pages appears")
            with open(pages) as f:
                assert "Lumox Calendar is connected. You can close this tab." in f.read()
            mode = stat.S_IMODE(os.stat(token_file).st_mode)
            assert mode == 0o600, oct(mode)
            assert stat.S_IMODE(os.stat(os.path.dirname(token_file)).st_mode) == 0o700
            assert "e2e-secret" not in lumox.stdout and "1//" not in lumox.stdout, "no secret in the log"
            time.sleep(0.5)
            s.screenshot("live_calendar_connected.png")
            del names

            # Choose the primary and Work: both calendars' events on the island.
            click_text(s, "Ada", in_window)
            wait_for(s, lambda t: "Connected Calendars (1 active)" in t, "Ada chosen")
            click_text(s, "Work", in_window)
            wait_for(s, lambda t: "Connected Calendars (2 active)" in t, "Work chosen")
            with open(settings_path) as f:
                ids = json.load(f)["media"]["google_calendar_ids"]
            assert ids == ["ada@example.com", "work@group.calendar.example"], ids
            s.move_pointer(960, 15)
            wait_for(s, lambda t: "Team standup" in t and "Quarterly review" in t,
                     "the island shows the events of both calendars", timeout=20)
            s.screenshot("island_two_google_calendars.png")

            # Work switched off: its event leaves the island.
            click_text(s, "Work", in_window)
            wait_for(s, lambda t: "Connected Calendars (1 active)" in t, "Work switched off")
            s.move_pointer(960, 15)
            wait_for(s, lambda t: "Team standup" in t and "Quarterly review" not in t,
                     "the switched-off calendar's event leaves the island", timeout=20)

            # Disconnect: the token file goes, the list goes.
            click_text(s, "Disconnect", in_window)
            wait_for(s, lambda t: "Disconnected from Google Calendar." in t and "Not connected" in t
                     and "Work" not in t, "disconnected", timeout=20)
            assert not os.path.exists(token_file)
            time.sleep(0.5)
            s.screenshot("live_calendar_disconnected.png")
            assert lumox.proc.poll() is None, lumox.stderr
    finally:
        google.kill()


run([connect_choose_and_disconnect])
