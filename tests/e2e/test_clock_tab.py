"""The Clock tab under X11 with real input, in one run of lumox: the input
areas of the split tab end where the tab bar and the panels end (a window
below records what passes through); a 5 s countdown typed into the picker
runs down and sounds its end; a city added from the "+" menu shows its card
and local time, and goes again from its card's menu; the keep-awake menu's
duration takes the inhibitors (recorded by the fake logind and screen saver);
the pill's own menu opens on a right press and a left click beside it closes
it; while it is open the whole pill takes the pointer (the backdrop in the
gap between the panels, and "Close Notch" where it hangs below the left
panel). The wheel over the scrolling world clock list stays the list's, also
at its end. What is shown is read through the accessibility tree; each state
is saved as a screenshot."""
import datetime
import os
import re
import shutil
import subprocess
import time

from clock_fixtures import (ADD_CITY_BUTTON, COUNTER_LINE, KEEP_AWAKE_BUTTON, START_BUTTON, FakeSessionServices,
                            click_label, in_clock_panel, in_world_clock, wait_element)
from lumox_harness import SOURCE_DIR, Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import TAB_IDS, WINDOW_X, shown, tab_button, texts, wait_for
from settings_fixtures import write_settings

# The three input areas' right edges in the window (tab bar, left and right
# panel blocks), at heights clear of any button.
EDGES = [(716, 36), (372, 150), (716, 150)]
# In the window: a point in the gap between the two panel blocks, and the
# height of the notch menu's last row where it lies below the left block.
GAP = (414, 150)
CLOSE_ROW_Y = -1 + 134 + 68 + 22


def presses(xev_out):
    return set(re.findall(r"ButtonPress event.*?root:\((\d+),(\d+)\)", xev_out, re.S))


def field_positions(s):
    """Top-left corners of the picker's three text inputs, left to right."""
    fields = sorted((x, y) for role, name, x, y in shown(s) if role == "text")
    assert len(fields) == 3, shown(s)
    return fields


def focused(s):
    """The window that has the keyboard focus (xdotool's number for it)."""
    out = s.x("xdotool", "getwindowfocus", check=False).strip()
    return int(out) if out.isdigit() else 0


def type_into(s, at, text):
    s.click(at[0] + 22, at[1] + 15)
    s.xdotool("key", "ctrl+a", "BackSpace")
    if text:
        s.xdotool("type", "--delay", "30", text)


def clock_tab_with_real_input():
    with Session(compositor=True) as s:
        start_accessibility(s)
        # The end sound from a file of the settings: its log line is written
        # when it starts (a machine without audio never finishes a sound).
        end_sound = os.path.join(s.tmp, "timer_end.wav")
        shutil.copy(os.path.join(SOURCE_DIR, "ui", "assets", "sounds", "confirmation_002.wav"), end_sound)
        write_settings(s, {"sounds": {"custom_timer_complete_path": end_sound}})
        fake = FakeSessionServices(s)
        xev = subprocess.Popen(["xev", "-geometry", "900x300+510+0", "-event", "button"], env=s.env(),
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            check_the_tab(s, fake, xev)
        finally:
            if xev.poll() is None:
                xev.terminate()
                xev.communicate(timeout=5)


def check_the_tab(s, fake, xev):
    s.wait_for_window("Event Tester")
    lumox = s.start_lumox(**accessibility_env(), **fake.env())
    s.wait_for_window("Lumox Pill")
    lumox.wait_for_line(r"is_expanded: false")
    s.move_pointer(960, 15)
    wait_for(s, lambda t: "Connect your player" in t, "hovering opens the island")
    s.click(*tab_button(TAB_IDS.index("clock")))
    wait_for(s, lambda t: {"WORLD CLOCK", "TIMER", "New York", "London", "Tokyo"} <= set(t),
             "the clock tab shows the clock panel and three cities")
    time.sleep(0.7)  # the slide ends
    s.screenshot("clock_tab.png")

    # Input areas: 2 px inside each right edge reaches the island, 2 px outside the window below.
    for x, y in EDGES:
        s.click(WINDOW_X + x - 2, y)
        s.click(WINDOW_X + x + 2, y)
    time.sleep(0.5)

    # A 5 s countdown typed into the picker.
    s.xdotool("mousemove", *COUNTER_LINE, "click", "--repeat", "2", "--delay", "80", "1")
    wait_element(s, "SET TIMER", "a double click on the counter opens the picker")
    time.sleep(0.3)
    s.screenshot("clock_timer_picker.png")
    island = int(s.find_window("Lumox Pill").id, 16)
    for at, text in zip(field_positions(s), ("0", "0", "5")):
        type_into(s, at, text)
    assert focused(s) == island, "the island has the keyboard while the editor is open"
    click_label(s, "SET", "the picker's SET button")
    wait_for(s, lambda t: "00:00:05" in t and "SET TIMER" not in t, "SET sets a 5 s countdown")
    assert focused(s) != island, "the island hands the keyboard back when the editor closes"
    started = time.monotonic()
    s.click(*START_BUTTON)
    # It runs for its whole 5 s, then plays its end sound. A read of the
    # tree can take longer than the countdown on a busy machine, so the
    # running countdown is shown when a read catches it, and the time from
    # the click to the end sound is what proves it ran.
    running = texts(s)
    if {"00:00:04", "00:00:03", "00:00:02", "00:00:01"} & set(running):
        s.screenshot("clock_countdown_running.png")
    ended, _ = lumox.wait_for_line_after(r"^\[SOUND\] Playing custom timer_complete sound: .*timer_end\.wav$",
                                         started, timeout=30)
    assert ended - started >= 4.5, f"the 5 s countdown ended after {ended - started:.2f} s"
    wait_for(s, lambda t: "00:00:00" in t, "the countdown shows its end")

    # A city from the "+" menu, and away again from its card's menu.
    s.click(*ADD_CITY_BUTTON)
    wait_for(s, lambda t: {"Add New Delhi", "Add Sydney", "Add Paris", "Add Dubai", "Add Singapore"} <= set(t),
             "the + menu lists the hidden cities")
    s.screenshot("clock_add_city_menu.png")
    click_label(s, "Add New Delhi", "the menu's New Delhi row")
    names = wait_for(s, lambda t: "New Delhi" in t and "UTC +5:30" in t and "Add Sydney" not in t,
                     "New Delhi's card shows")
    delhi = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=5, minutes=30)
    near = {(delhi + datetime.timedelta(minutes=d)).strftime("%I:%M") for d in (-1, 0, 1)}
    assert near & set(names), (near, names)
    time.sleep(0.3)
    s.screenshot("clock_world_clock_delhi.png")
    # Four cards fill more than the list shows: drag New Delhi's into view. (A
    # drag that moves more than 60 px up or down is no tab swipe.)
    s.xdotool("mousemove", *in_world_clock(130, 145), "mousedown", "1")
    for y in range(135, 15, -15):
        s.xdotool("mousemove", *in_world_clock(130, y))
        time.sleep(0.03)
    s.xdotool("mouseup", "1")
    deadline = time.monotonic() + 5
    x, y = wait_element(s, "New Delhi", "New Delhi's card")
    while y > in_world_clock(0, 100)[1] and time.monotonic() < deadline:
        time.sleep(0.2)
        x, y = wait_element(s, "New Delhi", "New Delhi's card")
    # The list is at its end; the wheel over it stays the list's: three
    # detents down leave the Clock tab and New Delhi's card where they are.
    for _ in range(3):
        s.xdotool("mousemove", *in_world_clock(130, 100), "click", 5)
        time.sleep(0.35)  # past the tab steps' 300 ms pause, so each detent could step
    names = wait_for(s, lambda t: "WORLD CLOCK" in t and "New Delhi" in t, "the wheel over the list keeps the tab")
    assert not {"Drop files here", "LocalSend", "CPU"} & set(names), names
    assert wait_element(s, "New Delhi", "New Delhi's card") == (x, y)
    s.click(x + 6, y + 5, 3)
    row_x, _ = wait_element(s, "Remove timezone", "a right press on the card offers its removal")
    # The menu's corner is at the pointer; its label stands 4 + 12 px in.
    assert row_x == x + 6 + 16, (row_x, x + 6)
    s.screenshot("clock_remove_timezone_menu.png")
    click_label(s, "Remove timezone", "the remove row")
    wait_for(s, lambda t: "New Delhi" not in t and "London" in t, "New Delhi's card goes")

    # Keep-awake for 15 minutes from the icon's menu.
    s.click(*KEEP_AWAKE_BUTTON, 3)
    wait_for(s, lambda t: {"Keep Awake", "15 minutes", "2 hours", "Keep Screen Awake Too"} <= set(t),
             "a right press on the keep-awake icon opens its menu")
    s.screenshot("clock_keep_awake_menu.png")
    click_label(s, "15 minutes", "the 15 minutes row")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        calls = fake.calls()
        if any(c.startswith("Inhibit sleep") for c in calls) and any(c.startswith("ScreenSaver.Inhibit")
                                                                      for c in calls):
            break
        time.sleep(0.2)
    else:
        raise AssertionError(f"no inhibitors taken: {fake.calls()}")
    assert "15 minutes" not in texts(s)

    # The pill's own menu (a right press on the face, which takes no button),
    # closed by a left click beside it.
    s.click(*in_clock_panel(83, 110), 3)
    wait_for(s, lambda t: {"Freeze Notch", "Settings", "Close Notch"} <= set(t),
             "a right press on the pill opens its menu")
    s.screenshot("clock_notch_menu.png")
    s.click(*in_clock_panel(40, 40))
    wait_for(s, lambda t: "Freeze Notch" not in t, "a left click beside the menu closes it")

    # While a menu is open the whole pill takes the pointer: a left click on
    # the backdrop in the gap between the panels closes the menu and does
    # not reach the window below.
    s.click(*in_clock_panel(83, 110), 3)
    wait_for(s, lambda t: "Close Notch" in t, "the pill's menu opens again")
    s.click(WINDOW_X + GAP[0], GAP[1])
    wait_for(s, lambda t: "Freeze Notch" not in t, "a left click on the backdrop in the gap closes the menu")
    # The menu over the clock face stands 8 px above the pill's bottom, so
    # its "Close Notch" row (pill y 202 to 232) reaches below the panel's
    # left input block (which ends at pill y 216).
    s.click(*in_clock_panel(83, 110), 3)
    x, _ = wait_element(s, "Close Notch", "the pill's menu opens a third time")
    since = time.monotonic()
    s.click(x + 6, CLOSE_ROW_Y)
    lumox.wait_for_line_after(r"is_expanded: false", since)
    wait_for(s, lambda t: "Close Notch" not in t and "WORLD CLOCK" not in t, "Close Notch closes the menu and the island")
    s.screenshot("clock_closed_from_the_menu.png")
    assert lumox.proc.poll() is None, lumox.stderr

    xev.terminate()
    got = presses(xev.communicate(timeout=5)[0])
    for taken in [(WINDOW_X + GAP[0], GAP[1])]:
        assert (str(taken[0]), str(taken[1])) not in got, (taken, sorted(got))
    assert not any(int(py) == CLOSE_ROW_Y for _, py in got), sorted(got)
    for x, y in EDGES:
        inside, outside = (str(WINDOW_X + x - 2), str(y)), (str(WINDOW_X + x + 2), str(y))
        assert inside not in got, (inside, sorted(got))
        assert outside in got, (outside, sorted(got))


run([clock_tab_with_real_input])
