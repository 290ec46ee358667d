"""What a screen reader's user meets, on the real program, heard through
AT-SPI as a reader hears it (the controls that take the focus, the
notifications that show) and driven with the keyboard:

- the island's calendar: the day strip and the date picker's days are one
  Tab stop each, walked by the arrows, Home, End, Page Up and Page Down,
  every day named with its month and year; "Sign in" is a few Tabs after
  "Choose Date";
- the focus is never dropped: the timer editor closed with Enter, a page
  opened by a control that goes with the last page or a search result, a
  shortcut's "Clear" that goes with the combination;
- names say what a control is for (which sound, which file, which city at
  what time), text fields say their value, Keep Awake is a toggle with its
  state, a settings page's sections are named groups;
- what happens without the focus moving is announced: caps lock, the
  search's count, shortcut recording;
- a toggle combination that another program holds is said on its row and
  once in the log."""
import datetime
import re

from alert_fixtures import wait_for_first_tick
from desktop_fixtures import hold_keys
from lumox_harness import Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import wait_for
from reader_fixtures import ReaderWatch, act, controls, focused, groups, wait_focused
from settings_fixtures import shelve, write_settings

TOGGLE = "Control+Alt+L"
OPEN_SETTINGS = "Control+Alt+O"
STRIP_DAY = re.compile(r"([A-Z]{3}) (\d{1,2}) ([A-Za-z]+) (\d{4})")
PICKER_DAY = re.compile(r"(\d{1,2}) ([A-Za-z]+) (\d{4})")
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")


def strip_date(name):
    m = STRIP_DAY.fullmatch(name or "")
    assert m, f"a strip day named without its month and year: {name!r}"
    return datetime.datetime.strptime(f"{m[2]} {m[3]} {m[4]}", "%d %B %Y").date()


def picker_date(name):
    m = PICKER_DAY.fullmatch(name or "")
    assert m, f"a picker day named without its month and year: {name!r}"
    return datetime.datetime.strptime(name, "%d %B %Y").date()


def month_on(day, by):
    """The same day `by` months on, or that month's last day."""
    month = day.month - 1 + by
    year, month = day.year + month // 12, month % 12 + 1
    for d in range(day.day, 27, -1):
        try:
            return datetime.date(year, month, d)
        except ValueError:
            pass
    return datetime.date(year, month, min(day.day, 28))


def tab_to(s, wanted, limit):
    """Tabs until wanted has the focus; the controls passed on the way."""
    walked = []
    for _ in range(limit):
        s.xdotool("key", "Tab")
        now = poll(lambda: focused(s), lambda f: f is not None and (not walked or f != walked[-1]),
                   f"Tab moves the focus on (so far {walked})")
        walked.append(now)
        if now == wanted:
            return walked
    raise AssertionError(f"{wanted} not reached within {limit} Tabs: {walked}")


def open_island(s, **env):
    write_settings(s, {"shortcuts": {"toggle_lumox": TOGGLE}, "appearance": {"idle_pill_mode": "clock"}})
    lumox = s.start_lumox(**accessibility_env(), **env)
    lumox.wait_for_line(r"^\[SETUP\] HWND")
    s.wait_for_window("Lumox Pill")
    return lumox


def the_calendar_is_two_tab_stops_walked_by_the_arrows():
    with Session() as s:
        start_accessibility(s)
        lumox = open_island(s)
        s.xdotool("key", "ctrl+alt+l")
        wait_focused(s, ("page tab", "Home"), "the hotkey opens the island")
        tab_to(s, ("push button", "Choose Date"), 20)
        walked = tab_to(s, ("push button", "Sign in"), 10)
        days = [name for role, name in walked if role == "radio button"]
        assert len(days) == 1, f"the strip is one Tab stop: {walked}"
        today = strip_date(days[0])
        assert today == datetime.date.today(), days

        watch = ReaderWatch(s)
        s.xdotool("key", "shift+Tab")
        while focused(s) != ("radio button", days[0]):
            s.xdotool("key", "shift+Tab")
            poll(lambda: focused(s), bool, "Shift+Tab walks back")
        watch.mark()
        # Each key selects the day it leads to and the focus goes there.
        at = today
        for key, leads_to in (("Right", lambda d: d + datetime.timedelta(days=1)),
                              ("Left", lambda d: d - datetime.timedelta(days=1)),
                              ("Next", lambda d: month_on(d, 1)), ("Prior", lambda d: month_on(d, -1)),
                              ("Home", lambda d: today - datetime.timedelta(days=180)),
                              ("End", lambda d: today + datetime.timedelta(days=184))):
            s.xdotool("key", key)
            role, name, _ = watch.focus(lambda role, _n, _d: role == "radio button", f"{key} moves the focus")
            at = leads_to(at)
            assert strip_date(name) == at, f"{key}: {name}, wanted {at}"

        # The picker opened from the keyboard: its days are one Tab stop at
        # the marked day (the strip's anchor, today).
        s.xdotool("key", "shift+Tab")
        wait_focused(s, ("push button", "Choose Date"), "Shift+Tab leaves the strip for Choose Date")
        watch.mark()
        s.xdotool("key", "Return")
        watch.focus(lambda role, name, _d: role == "push button" and re.fullmatch(r"[A-Z]{3}", name),
                    "the picker opens at its month button")
        s.xdotool("key", "Tab", "Tab", "Tab")
        watch.focus(lambda role, _n, _d: role == "push button", "the year button")
        watch.focus(("push button", "Close"), "the close cross")
        role, name, _ = watch.focus(lambda role, _n, _d: role == "radio button", "the marked day")
        assert picker_date(name) == today, name
        at = today
        for key, leads_to in (("Right", lambda d: d + datetime.timedelta(days=1)),
                              ("Down", lambda d: d + datetime.timedelta(days=7)
                               if (d + datetime.timedelta(days=7)).month == d.month else d),
                              ("Next", lambda d: month_on(d, 1)), ("Home", lambda d: d.replace(day=1)),
                              ("Left", lambda d: d - datetime.timedelta(days=1))):
            s.xdotool("key", key)
            role, name, _ = watch.focus(lambda role, _n, _d: role == "radio button", f"{key} in the picker")
            at = leads_to(at)
            assert picker_date(name) == at, f"{key}: {name}, wanted {at}"
        s.xdotool("key", "Return")
        watch.focus(("push button", "Choose Date"), "the picked day closes the picker; Choose Date has the keyboard")
        assert any(role == "radio button" and "checked" in st and strip_date(name) == at
                   for role, name, st, *_ in controls(s)), "the strip shows the picked day"
        watch.stop()
        assert lumox.proc.poll() is None, lumox.stderr


def island_names_toggles_focus_and_alerts():
    with Session() as s:
        start_accessibility(s)
        shelve(s, "notes.txt")
        lumox = open_island(s)
        watch = ReaderWatch(s)
        # Caps lock on the collapsed island, once the first tick has
        # recorded its state.
        wait_for_first_tick(s, lambda names: next((n for n in names if TIME.fullmatch(n)), None))
        s.xdotool("key", "Caps_Lock")
        watch.shown(lambda name: name == "Caps Lock on", "caps lock is announced")
        s.xdotool("key", "Caps_Lock")
        watch.shown(lambda name: name == "Caps Lock off", "caps lock off is announced")

        s.xdotool("key", "ctrl+alt+l")
        wait_focused(s, ("page tab", "Home"), "the hotkey opens the island")
        keep_awake = [c for c in controls(s) if c[1] == "Keep Awake"]
        assert keep_awake and keep_awake[0][0] == "check box" and "checked" not in keep_awake[0][2], keep_awake

        act(s, "page tab", "Clock", "Press")
        shown = poll(lambda: controls(s), lambda c: any(n.startswith("London, ") for _r, n, *_ in c),
                     "a city is named with its time")
        city = next(n for _r, n, *_ in shown if n.startswith("London, "))
        assert re.fullmatch(r"London, \d{1,2}:\d\d [AP]M", city), city
        timer = next(n for _r, n, *_ in shown if n.startswith("Set Timer"))
        assert re.fullmatch(r"Set Timer, (\d\d:)?\d\d:\d\d", timer), timer
        watch.mark()
        act(s, "push button", "Set Timer*", "SetFocus")
        watch.focus(lambda _r, name, _d: name == timer, "the timer's button takes the focus")
        s.xdotool("key", "Return")
        role, name, value = watch.focus(lambda role, name, _d: name == "Hours", "the editor opens at its hours")
        assert value != "", f"the hours field says no value: {(role, name, value)}"
        s.xdotool("key", "Tab")
        watch.focus(lambda _r, name, value: name == "Minutes" and value != "", "the minutes say their value")
        s.xdotool("key", "Return")
        watch.focus(lambda role, name, _d: role == "push button" and name.startswith("Set Timer"),
                    "Enter sets the timer and gives the keyboard back to the button that opened the editor")

        act(s, "page tab", "Shelf", "Press")
        # The card's buttons come with the card, a frame after its name on a busy machine.
        names = poll(lambda: {n for _r, n, *_ in controls(s)},
                     lambda n: {"Remove notes.txt", "Remove notes.txt from Shelf"} <= n,
                     "the shelf card shows, its two remove buttons naming its file")
        assert "Remove" not in names, sorted(names)
        watch.stop()
        assert lumox.proc.poll() is None, lumox.stderr


def settings_window_keeps_the_focus_and_says_what_happens():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"open_settings": OPEN_SETTINGS, "toggle_lumox": TOGGLE},
                           "appearance": {"idle_custom_name": "Vedudo", "idle_pill_mode": "name"}})
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        watch = ReaderWatch(s)
        s.xdotool("key", "ctrl+alt+o")
        window = s.wait_for_window("Lumox Settings")
        s.xdotool("windowfocus", "--sync", window.id)
        watch.focus(("text", "Search Settings"), "the window opens with the search field taking the keyboard")
        wait_for(s, lambda t: "Idle Pill Personality" in t, "the General page shows", timeout=20)

        # Sections are groups named by their titles.
        named = {name: inside for name, inside in groups(s)}
        assert "Clock Only" in named.get("DISPLAY MODE", []), named

        # A text field says its value.
        watch.mark()
        act(s, "text", "Brand Name", "SetFocus")
        watch.focus(lambda role, name, value: name == "Brand Name" and value == "Vedudo",
                    "the brand name says its value")

        # A page's own button opens another page: the focus goes to its
        # first control, and back. (The button shows with the clock.)
        act(s, "radio button", "Clock Only", "Press")
        poll(lambda: {n for _r, n, *_ in controls(s)}, lambda n: "Configure Clock Engine" in n,
             "the clock's button shows")
        act(s, "push button", "Configure Clock Engine", "SetFocus")
        watch.focus(("push button", "Configure Clock Engine"), "the button takes the focus")
        s.xdotool("key", "Return")
        watch.focus(("push button", "Back to Appearance"), "the Clock Engine page opens at its first control")
        s.xdotool("key", "Return")
        watch.focus(lambda _r, name, _d: name != "Back to Appearance", "back on General, at its first control")
        assert focused(s) is not None

        # The search: its count announced; a result opens its page with the
        # keyboard on the page.
        act(s, "text", "Search Settings", "SetFocus")
        s.xdotool("type", "sound")
        watch.shown(lambda name: re.fullmatch(r"Found [1-9]\d* matching setting\(s\)", name),
                    "the search's count is announced")
        result = next(n for r, n, *_ in controls(s) if r == "push button" and "," in n)
        act(s, "push button", result, "SetFocus")
        watch.mark()
        s.xdotool("key", "Return")
        watch.focus(lambda role, name, _d: (role, name) != ("text", "Search Settings"),
                    f"{result!r} opens its page with the keyboard on it")
        assert focused(s) is not None, "the focus is kept"
        # Each sound's buttons say which sound they are for.
        act(s, "page tab", "Sounds", "Press")
        poll(lambda: {n for _r, n, *_ in controls(s)},
             lambda shown: {"Preview Timer complete", "Upload Timer complete"} <= shown,
             "the Sounds page's buttons are named with their sounds")

        # The shortcuts: recording announced; Clear names its shortcut and
        # leaves the keyboard on the row.
        act(s, "page tab", "Keyboard Shortcuts", "Press")
        wait_for(s, lambda t: "Toggle Lumox" in t, "the Keyboard Shortcuts page")
        act(s, "push button", "Toggle Lumox: *", "SetFocus")
        watch.mark()
        s.xdotool("key", "Return")
        watch.shown(lambda name: name == "Press keys...", "recording is announced")
        s.xdotool("key", "ctrl+alt+k")
        said = watch.shown(lambda name: name.startswith("Toggle Lumox: "), "the recorded combination is announced")
        assert "K" in said, said
        act(s, "push button", "Clear Toggle Lumox", "SetFocus")
        watch.focus(("push button", "Clear Toggle Lumox"), "Clear names its shortcut")
        s.xdotool("key", "space")
        watch.focus(("push button", "Toggle Lumox: None"), "Clear leaves the keyboard at the shortcut's key box")
        watch.stop()
        assert lumox.proc.poll() is None, lumox.stderr


def a_toggle_another_program_holds_is_said_on_its_row():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"open_settings": OPEN_SETTINGS, "toggle_lumox": TOGGLE}})
        hold_keys(s, "ctrl+alt", "l")
        lumox = s.start_lumox(**accessibility_env())
        said = f"[HOTKEY] {TOGGLE} could not be taken for Toggle Lumox: another program holds it"
        lumox.wait_for_line(re.escape(said))
        s.xdotool("key", "ctrl+alt+o")
        s.wait_for_window("Lumox Settings")
        act(s, "page tab", "Keyboard Shortcuts", "Press")
        note = f"Not taken: another program holds {TOGGLE}. Record another combination."
        wait_for(s, lambda t: note in t, "the toggle's row says the combination was not taken")
        assert lumox.stdout.count(said) == 1, lumox.stdout
        assert lumox.proc.poll() is None, lumox.stderr


run([the_calendar_is_two_tab_stops_walked_by_the_arrows, island_names_toggles_focus_and_alerts,
     settings_window_keeps_the_focus_and_says_what_happens, a_toggle_another_program_holds_is_said_on_its_row])
