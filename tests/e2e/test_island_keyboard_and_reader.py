"""The island for a user without a pointer, on the real program. Through the
accessibility tree only: the collapsed pill is a button named by what it
shows whose press opens the island, and every menu (the island's own, the
keep-awake durations, a world-clock city's, a shelf card's) opens from a
named button, its items menu items with names, taken by the keyboard.
With the keyboard only: the toggle hotkey opens the island with its tab in
focus, the Menu key and Shift+F10 open the focused control's menu, the
arrows walk its items round the ends, Enter picks one and Escape closes the
menu, then the island, and the keyboard goes back to the window that had
it. Desktop widgets open their menus for a reader too. The pointer never
moves over the island."""
import json
import re

from clock_fixtures import FakeSessionServices
from wm_fixtures import focused as focused_window
from lumox_harness import Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from reader_fixtures import FocusWatch, act, controls, focused, menu_items, reader, wait_focused
from settings_fixtures import settings_file, shelve, write_settings

TOGGLE = "Control+Alt+L"


def pill_button(s):
    """The collapsed pill's button (role, name): the one control while the
    island is collapsed; None while it is open."""
    shown = controls(s)
    if len(shown) == 1 and shown[0][0] == "push button":
        return tuple(shown[0][:2])
    return None


def shown_names(s):
    return {name for _role, name, *_ in controls(s)}


def wait_shown(s, names, what):
    return poll(lambda: shown_names(s), lambda shown: set(names) <= shown, what)


def wait_menu(s, items, what):
    return poll(lambda: menu_items(s), lambda shown: shown == items, what)


def pill_and_menus_through_the_reader():
    with Session() as s:
        start_accessibility(s)
        shelf = shelve(s, "report.txt")
        write_settings(s, {"appearance": {"idle_pill_mode": "clock"}})
        # Keep-awake holds the inhibitors of these services.
        lumox = s.start_lumox(**accessibility_env(), **FakeSessionServices(s).env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        pill = s.wait_for_window("Lumox Pill")

        poll(lambda: pill_button(s), lambda b: b and re.fullmatch(r"\d\d?:\d\d [AP]M", b[1]),
             "the collapsed pill is a button named by the time it shows")
        assert focused_window(s) != int(pill.id, 16), "the island took the keyboard at start"
        # Pressed by its role: its name follows the clock.
        act(s, "push button", "*", "Press")
        wait_shown(s, ["Home", "Notch Menu", "Keep Awake Menu"], "the pill's press opens the island")

        # The island's menu: its items named, the first one takes the keyboard.
        act(s, "push button", "Notch Menu", "Press")
        wait_menu(s, ["Freeze Notch", "Settings", "Close Notch"], "the island's menu opens")
        wait_focused(s, ("menu item", "Freeze Notch"), "the menu's first item takes the keyboard")
        s.xdotool("key", "Escape")
        wait_menu(s, [], "Escape closes the menu")

        act(s, "push button", "Keep Awake Menu", "Press")
        wait_menu(s, ["Keep Awake", "15 minutes", "30 minutes", "1 hour", "2 hours", "Keep Screen Awake Too"],
                  "the keep-awake menu opens")
        act(s, "menu item", "15 minutes", "Press")
        poll(lambda: controls(s), lambda c: any((r, n) == ("check box", "Keep Awake") and "checked" in st
                                                for r, n, st, *_ in c), "keep-awake is on for 15 minutes")

        # One press opens what a double click opens: the date picker, the
        # timer editor (its hours taking the keyboard); Escape closes each.
        act(s, "push button", "Choose Date", "Press")
        poll(lambda: focused(s), lambda f: f and f[0] == "push button" and re.fullmatch(r"[A-Z]{3}", f[1]),
             "one press opens the date picker, its month button taking the keyboard")
        s.xdotool("key", "Escape")
        wait_focused(s, ("push button", "Choose Date"), "Escape closes the picker and gives the keyboard back")

        act(s, "page tab", "Clock", "Press")
        poll(lambda: shown_names(s), lambda shown: any(n.startswith("Set Timer") for n in shown)
             and "Choose Date" not in shown, "the clock tab shows alone")
        act(s, "push button", "Set Timer*", "Press")
        wait_focused(s, ("text", "Hours"), "one press opens the timer editor at its hours")
        s.xdotool("key", "Escape")
        poll(lambda: shown_names(s), lambda shown: "Hours" not in shown, "Escape closes the editor")
        poll(lambda: shown_names(s), lambda shown: "Add City" in shown and all(
            any(n.startswith(city + ", ") for n in shown) for city in ("New York", "London", "Tokyo")),
            "the world clock's cities are buttons named with their times")
        act(s, "push button", "London, *", "Press")
        wait_menu(s, ["Remove timezone"], "a city's menu opens")
        act(s, "menu item", "Remove timezone", "Press")
        poll(lambda: shown_names(s), lambda shown: not any(n.startswith("London") for n in shown)
             and any(n.startswith("Tokyo") for n in shown), "the city is removed")

        act(s, "page tab", "Shelf", "Press")
        # Until the slide from the clock has ended, the tree is the two tabs'
        # and the incoming one is still being laid out: act once it has.
        poll(lambda: shown_names(s), lambda shown: {"report.txt", "Open", "Copy"} <= shown and "Add City" not in shown,
             "the shelf card is a button named by its file")
        act(s, "push button", "report.txt", "Press")
        wait_menu(s, ["Open File", "Reveal in Explorer", "Copy Path", "Remove from Shelf"], "the card's menu opens")
        act(s, "menu item", "Remove from Shelf", "Press")
        poll(lambda: json.load(open(shelf)), lambda items: items == [], "the file leaves the shelf")

        act(s, "push button", "Notch Menu", "Press")
        wait_menu(s, ["Freeze Notch", "Settings", "Close Notch"], "the island's menu opens again")
        act(s, "menu item", "Close Notch", "Press")
        poll(lambda: pill_button(s), bool, "Close Notch collapses the island to its button")
        assert lumox.proc.poll() is None, lumox.stderr


def island_from_the_keyboard():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"toggle_lumox": TOGGLE}})
        lumox = s.start_lumox(**accessibility_env(), **FakeSessionServices(s).env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        pill = s.wait_for_window("Lumox Pill")
        island = int(pill.id, 16)
        before = focused_window(s)
        assert before != island, "the island took the keyboard at start"

        s.xdotool("key", "ctrl+alt+l")
        wait_focused(s, ("page tab", "Home"), "the hotkey opens the island with its tab in focus")
        assert focused_window(s) == island

        # Tab on to the keep-awake button; its menu from the Menu key.
        for _ in range(10):
            if focused(s) == ("check box", "Keep Awake"):
                break
            s.xdotool("key", "Tab")
            poll(lambda: focused(s), lambda f: f is not None, "Tab moves the focus on")
        assert focused(s) == ("check box", "Keep Awake"), focused(s)
        s.xdotool("key", "Menu")
        wait_focused(s, ("menu item", "Keep Awake"), "the Menu key opens the keep-awake menu at its first item")
        s.screenshot("island_keyboard_menu.png")
        s.xdotool("key", "Up")
        wait_focused(s, ("menu item", "Keep Screen Awake Too"), "Up goes round to the last item")
        s.xdotool("key", "Down", "Down")
        wait_focused(s, ("menu item", "15 minutes"), "Down walks the items")
        s.xdotool("key", "Escape")
        wait_focused(s, ("check box", "Keep Awake"), "Escape closes the menu; the button has the keyboard again")
        assert menu_items(s) == []

        s.xdotool("key", "shift+F10")
        wait_focused(s, ("menu item", "Keep Awake"), "Shift+F10 opens the menu too")
        s.xdotool("key", "Down", "Down", "Return")
        poll(lambda: controls(s), lambda c: any(n == "Keep Awake" and "checked" in st for _r, n, st, *_ in c),
             "Enter keeps the machine awake for 30 minutes")
        wait_focused(s, ("check box", "Keep Awake"), "the chosen item hands the keyboard back to the button")

        # Where a control has no menu of its own the island's menu opens.
        s.xdotool("key", "shift+Tab")
        poll(lambda: focused(s), lambda f: f is not None and f[1] != "Keep Awake", "Shift+Tab walks back")
        s.xdotool("key", "Menu")
        wait_focused(s, ("menu item", "Freeze Notch"), "the Menu key elsewhere opens the island's menu")
        s.xdotool("key", "Escape")
        poll(lambda: menu_items(s), lambda m: m == [], "Escape closes it")
        s.xdotool("key", "Escape")
        poll(lambda: pill_button(s), bool, "Escape then closes the island")
        poll(lambda: focused_window(s), lambda f: f != island, "the island gives the keyboard back")
        assert lumox.proc.poll() is None, lumox.stderr


def every_tab_names_its_controls():
    with Session() as s:
        start_accessibility(s)
        shelve(s, "notes.txt")
        write_settings(s, {"shortcuts": {"toggle_lumox": TOGGLE}})
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        s.xdotool("key", "ctrl+alt+l")
        wait_focused(s, ("page tab", "Home"), "the hotkey opens the island")
        for tab, marker in (("Media", "Play"), ("Clock", "Add City"), ("Shelf", "notes.txt"), ("Stats", None),
                            ("Home", "Choose Date")):
            act(s, "page tab", tab, "Press")
            shown = poll(lambda: controls(s), lambda c: any(n == tab and "selected" in st for _r, n, st, *_ in c)
                         and (marker is None or any(n == marker for _r, n, *_ in c)), f"the {tab} tab shows")
            assert all(name for _role, name, *_ in shown), f"{tab}: a control without a name: {shown}"
            assert all(actions for *_, actions in shown), f"{tab}: a control without an action: {shown}"
        assert lumox.proc.poll() is None, lumox.stderr


WIDGETS = {"widgets": {"enabled": True, "clock_enabled": True, "stats_enabled": True, "clock_count": 1,
                       "locked": True, "clock_instances": [{"pos_x": 100, "pos_y": 200}],
                       "instances": [{"id": "notes", "title": "Shopping list", "type": "notes", "x": 600, "y": 400}]}}
WIDGET_MENU = ["Configure Widget", "Unlock Position (Allow Dragging)", "Enable Click-Through (Invisible to Clicks)",
               "Reset Position", "Close Widget"]


def widget_menus_for_a_reader():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, WIDGETS)
        lumox = s.start_lumox(**accessibility_env())
        s.wait_for_window("Lumox Clock Widget 0")
        s.wait_for_window("Lumox Generic Widget - notes")
        watch = FocusWatch(s)
        try:
            # The clock widget's window offers its menu as an action; the
            # menu takes the keyboard: the arrows walk it, Enter picks.
            assert reader(s, "window-do", "Lumox Clock Widget 0", "ShowMenu") == "done"
            s.wait_for_window("Lumox Widget Menu", timeout=5)
            s.xdotool("key", "Down")
            event = watch.wait_for(lambda e: e[1] == WIDGET_MENU[0], "Down focuses the menu's first item")
            assert event[0] == "menu item" and event[2] == WIDGET_MENU, event
            s.xdotool("key", "Down", "Return")
            poll(lambda: settings_file(s).get("widgets", {}).get("locked"), lambda locked: locked is False,
                 "the second item unlocks the widgets")

            act(s, "push button", "Widget Menu", "Press")
            s.wait_for_window("Lumox Widget Menu", timeout=5)
            s.xdotool("key", "Up")
            watch.wait_for(lambda e: e[:2] == ["menu item", "Close Widget"], "Up goes round to the last item")
            s.xdotool("key", "Escape")
            poll(lambda: (s.find_window("Lumox Widget Menu") or Closed).mapped, lambda m: not m, "Escape closes it")
            assert settings_file(s)["widgets"].get("instances"), "Escape removed nothing"
        finally:
            watch.stop()
        assert lumox.proc.poll() is None, lumox.stderr


class Closed:
    mapped = False


run([pill_and_menus_through_the_reader, island_from_the_keyboard, every_tab_names_its_controls,
     widget_menus_for_a_reader])
