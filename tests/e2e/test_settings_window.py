"""The settings window, driven with the real pointer and keyboard: opened from
the island's settings cog, every sidebar entry shows its page (its title read
through the accessibility tree), a Tab Visibility switch saves the tab to
settings.json and removes its button from the island, and typing into the
search field lists results, one of which opens its page. One start of lumox
serves all of it."""
import time

from lumox_harness import Session, run
from panels_fixtures import wait_for
from settings_fixtures import position_of, sidebar_of, start_with_settings_open, wait_for_file, wait_for_icons

# Sidebar entry -> the title of its page.
ENTRIES = [("Tab Visibility", "Tab Visibility"), ("Sounds", "Sounds"), ("Media Player", "Media Player"),
           ("Live Calendar", "Live Calendar"), ("Shelf & Share", "File Drop"),
           ("Desktop Widgets", "Widget Studio"), ("Keyboard Shortcuts", "Keyboard Shortcuts"),
           ("Intelligence & Alerts", "Intelligence & Alerts"), ("About", "About"), ("General", "Appearance")]


def settings_window_pages_tabs_and_search():
    with Session(compositor=True) as s:
        lumox, _pill, before, window = start_with_settings_open(s)
        time.sleep(0.5)
        s.screenshot("settings_shell.png")

        # Every sidebar entry shows its page.
        sidebar = sidebar_of(window)
        for entry, title in ENTRIES:
            x, y = position_of(s, entry, sidebar)
            s.click(x + 10, y + 8)
            # A title that is also the entry's label shows twice.
            wait_for(s, lambda t, title=title, entry=entry: t.count(title) >= (2 if title == entry else 1),
                     f"the {entry} entry shows the page {title}")
        s.screenshot("settings_about_then_appearance.png")

        # Tab Visibility: the file shelf switch, at the right end of its row.
        x, y = position_of(s, "Tab Visibility", sidebar)
        s.click(x + 10, y + 8)
        wait_for(s, lambda t: "Show File Shelf" in t, "the Tab Visibility page lists its switches")
        _lx, ly = position_of(s, "Show File Shelf", window)
        s.click(window.x + 240 + 28 + (window.width - 240 - 56) - 30 - 20, ly + 12)
        wait_for_file(s, lambda d: d.get("tabs", {}).get("drop") is False, "the switch saves tabs.drop false")
        lumox.wait_for_line(r"^\[SETTINGS-LOG\] on_bool_setting_changed start: tab-drop = false$")
        time.sleep(0.5)
        s.screenshot("settings_tabs_drop_off.png")
        # The island shows one tab button less.
        s.move_pointer(960, 15)
        wait_for_icons(s, lambda i: len(i) == len(before) - 1, "the island's file shelf button is gone")

        # Search: type, see the results, open one.
        s.click(window.x + 16 + 100, window.y + 24 + 20)
        s.xdotool("type", "--delay", "60", "opacity")
        wait_for(s, lambda t: "Search Results" in t and "Notch Opacity" in t
                 and "Found 2 matching setting(s)" in t, "typing lists the matching settings")
        time.sleep(0.3)
        s.screenshot("settings_search.png")
        x, y = position_of(s, "Notch Opacity", window)
        s.click(x + 10, y + 8)
        wait_for(s, lambda t: "Appearance" in t and "Search Results" not in t and "Search Settings..." in t,
                 "a result opens its page and empties the field")
        assert lumox.proc.poll() is None, lumox.stderr


run([settings_window_pages_tabs_and_search])
