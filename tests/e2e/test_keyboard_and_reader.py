"""The settings window for a user who cannot use a pointer, on the real
program: opened with its hotkey, then driven first through the accessibility
tree only (every sidebar page opened with its page tab's action, a switch
toggled, a slider moved and an option picked by their actions, each checked
in settings.json), then with the keyboard only (the window opens at the
search field, Tab walks the sidebar in reading order, Enter opens a page,
Space flips a switch).
The pointer never moves."""
from lumox_harness import Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import wait_for
from reader_fixtures import act, controls, focused, reader
from settings_fixtures import wait_for_file, write_settings

OPEN_SETTINGS = "Control+Alt+O"

# Sidebar page tab -> a text only its page shows.
PAGES = [("Tab Visibility", "Show File Shelf"), ("Sounds", "Enable Lumox Sounds"),
         ("Media Player", "Pill Media Waveform"), ("Live Calendar", "Connect Google"),
         ("Shelf & Share", "Shelf Settings"), ("Desktop Widgets", "Widget Studio"),
         ("Keyboard Shortcuts", "Keyboard Shortcuts"), ("Intelligence & Alerts", "Intelligence & Alerts"),
         ("About", "About"), ("General", "Idle Pill Personality")]


def open_with_hotkey(s, lumox):
    lumox.wait_for_line(r"^\[SETUP\] HWND")
    s.xdotool("key", "ctrl+alt+o")
    window = s.wait_for_window("Lumox Settings")
    wait_for(s, lambda t: "Idle Pill Personality" in t and "v0.1.0" in t, "the settings window shows General",
             timeout=20)
    return window


def every_page_through_the_reader_only():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"open_settings": OPEN_SETTINGS}})
        lumox = s.start_lumox(**accessibility_env())
        open_with_hotkey(s, lumox)

        for tab, marker in PAGES:
            act(s, "page tab", tab, "Press")
            wait_for(s, lambda t, marker=marker: marker in t, f"the {tab} page tab opens its page")
            shown = controls(s)
            assert all(name for _role, name, *_ in shown), f"{tab}: a control without a name: {shown}"
            selected = [name for role, name, states, *_ in shown if role == "page tab" and "selected" in states]
            # The Widget Studio's editor has page tabs of its own.
            editor_tab = ["General"] if tab == "Desktop Widgets" else []
            assert sorted(selected) == sorted([tab] + editor_tab), (tab, selected)

        # General: a slider set to a value, an option picked. The slider is
        # below the fold: giving it the focus scrolls it into view.
        act(s, "slider", "Idle Width", "SetFocus")
        sliders = poll(lambda: {name: value for role, name, _st, value, _a in controls(s) if role == "slider"},
                       lambda found: "Idle Width" in found, "the focused slider scrolls into view")
        assert sliders["Idle Width"] == 184, f"the default idle width: {sliders}"
        assert reader(s, "set", "slider", "Idle Width", "300") == "done"
        wait_for_file(s, lambda d: d.get("appearance", {}).get("idle_width") == 300, "the slider saves 300")
        act(s, "radio button", "Solid Color", "SetFocus")
        act(s, "radio button", "Solid Color", "Press")
        wait_for_file(s, lambda d: d.get("appearance", {}).get("appearance_mode") == "solid",
                      "the option saves solid")
        poll(lambda: controls(s), lambda c: any(n == "Solid Color" and "checked" in st for _r, n, st, *_ in c),
             "the picked option reads as checked")

        # Tab Visibility: a switch toggled off.
        act(s, "page tab", "Tab Visibility", "Press")
        wait_for(s, lambda t: "Show File Shelf" in t, "the Tab Visibility page")
        switch = [c for c in controls(s) if c[1] == "Show File Shelf"]
        assert switch and switch[0][0] == "check box" and "checked" in switch[0][2], switch
        act(s, "check box", "Show File Shelf", "Toggle")
        wait_for_file(s, lambda d: d.get("tabs", {}).get("drop") is False, "the switch saves tabs.drop false")
        poll(lambda: controls(s), lambda c: any(n == "Show File Shelf" and "checked" not in st
                                                for _r, n, st, *_ in c), "the switch reads as unchecked")
        assert lumox.proc.poll() is None, lumox.stderr


def tab_walks_the_window_and_space_changes_a_setting():
    with Session() as s:
        start_accessibility(s)
        write_settings(s, {"shortcuts": {"open_settings": OPEN_SETTINGS}})
        lumox = s.start_lumox(**accessibility_env())
        window = open_with_hotkey(s, lumox)
        s.xdotool("windowfocus", "--sync", window.id)

        # The window opens with the search field taking the keyboard.
        walked = [poll(lambda: focused(s), lambda f: f is not None, "the window opens with a control focused")]
        for _ in range(2):
            s.xdotool("key", "Tab")
            walked.append(poll(lambda: focused(s), lambda f: f is not None and f not in walked,
                               f"Tab moves the focus on (so far {walked})"))
        assert walked == [("text", "Search Settings"), ("page tab", "General"), ("page tab", "Tab Visibility")], \
            walked
        s.xdotool("key", "Return")
        wait_for(s, lambda t: "Show File Shelf" in t, "Enter opens the Tab Visibility page")

        # On through the sidebar to the page's switches.
        for _ in range(30):
            s.xdotool("key", "Tab")
            now = poll(lambda: focused(s), lambda f: f is not None and f != walked[-1], "Tab moves the focus on")
            walked.append(now)
            if now == ("check box", "Show File Shelf"):
                break
        assert walked[-1] == ("check box", "Show File Shelf"), walked
        assert ("push button", "Check for updates") in walked and ("check box", "Show Home Tab") in walked, walked
        s.screenshot("settings_keyboard_focus.png")
        s.xdotool("key", "space")
        wait_for_file(s, lambda d: d.get("tabs", {}).get("drop") is False, "Space saves tabs.drop false")
        s.xdotool("key", "shift+Tab")
        poll(lambda: focused(s), lambda f: f == ("check box", "Show Clock Tab"), "Shift+Tab walks back")
        assert lumox.proc.poll() is None, lumox.stderr


run([every_page_through_the_reader_only, tab_walks_the_window_and_space_changes_a_setting])
