"""The Widget Studio page with the real pointer: the add card opens a desktop
clock widget window, a size chip resizes it and a colour swatch recolours its
time at once, and the card's remove button closes it; settings.json holds
each step. Screenshots of the page at two window widths. One start of lumox
serves all of it. Then, from a fresh settings folder: the window opens wide
enough for the whole studio, and one click on "+ Add Widget" opens one
widget."""
import subprocess
import time

from lumox_harness import Session, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import wait_for
from settings_fixtures import open_page, open_settings, position_of, wait_for_file, write_settings

WIDGET = "Lumox Clock Widget 0"


def count_colour(s, path, window, rgb, tolerance=40):
    """How many pixels of the window's area in a screenshot are near rgb."""
    out = subprocess.run(["convert", path, "-crop", f"{window.width}x{window.height}+{window.x}+{window.y}",
                          "-depth", "8", "txt:-"], capture_output=True, text=True, check=True).stdout
    near = 0
    for line in out.splitlines()[1:]:
        start = line.find("(")
        if start < 0:
            continue
        values = line[start + 1:line.find(")", start)].split(",")[:3]
        if all(abs(float(v) - c) <= tolerance for v, c in zip(values, rgb)):
            near += 1
    return near


def wait_for_widget(s, check, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    w = None
    while time.monotonic() < deadline:
        w = s.find_window(WIDGET)
        if check(w):
            return w
        time.sleep(0.1)
    raise AssertionError(f"{what}; window: {w}\nstdout:\n{s.lumox.stdout[-3000:]}")


def add_resize_recolour_and_remove_a_widget():
    with Session(compositor=True) as s:
        write_settings(s, {"widgets": {"clock_count": 0}})
        start_accessibility(s)
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        s.wait_for_window("Lumox Pill")
        _icons, window = open_settings(s, lumox)
        # Tall enough for the whole General tab, and all on the screen.
        s.xdotool("windowmove", window.id, 100, 40)
        s.xdotool("windowsize", window.id, 1300, 1000)
        deadline = time.monotonic() + 10
        while (window.y, window.height) != (40, 1000):
            assert time.monotonic() < deadline, window
            time.sleep(0.1)
            window = s.wait_for_window("Lumox Settings")
        open_page(s, window, "Desktop Widgets", "Customize Widget")
        wait_for(s, lambda t: "Widget Studio" in t and "+ Add Widget" in t and "Customize Widget" in t,
                 "the Widget Studio shows its add card and editor")
        assert s.find_window(WIDGET) is None or not s.find_window(WIDGET).mapped
        time.sleep(0.3)
        s.screenshot("widget_studio_empty_1300.png")

        # Add: a desktop widget window appears.
        x, y = position_of(s, "+ Add Widget", window)
        s.click(x + 20, y + 6)
        widget = wait_for_widget(s, lambda w: w and w.mapped, "the add card opens a clock widget window")
        assert (widget.width, widget.height) == (240, 138), widget
        wait_for_file(s, lambda d: d.get("widgets", {}).get("clock_count") == 1
                      and d["widgets"].get("enabled") is True, "the add stores one clock widget")
        wait_for(s, lambda t: "Active  \u2022  Medium" in t, "the new widget has its card")

        # The "L" chip: the window grows at once.
        x, y = position_of(s, "L", window)
        s.click(x + 3, y + 6)
        wait_for_widget(s, lambda w: w and (w.width, w.height) == (320, 184), "the L chip resizes the widget")
        wait_for(s, lambda t: "Active  \u2022  Large" in t, "the card says Large")

        # The second swatch (#FF2D55), two swatches right of the section
        # label's start and one row below it.
        lx, ly = position_of(s, "CLOCK TEXT ACCENT COLOR", window)
        s.click(lx + 26 + 9, ly + 12 + 14 + 9)
        wait_for_file(s, lambda d: (d.get("widgets", {}).get("clock_instances") or [{}])[0].get("cpu_color")
                      == "#FF2D55", "the swatch stores the colour")
        widget = s.find_window(WIDGET)
        deadline = time.monotonic() + 10
        while True:
            shot = s.screenshot("widget_studio_red_widget.png")
            if count_colour(s, shot, widget, (0xFF, 0x2D, 0x55)) > 50:
                break
            assert time.monotonic() < deadline, "the widget's time turns #FF2D55"
            time.sleep(0.2)
        s.screenshot("widget_studio_one_widget_1300.png")

        # Narrower window: the page keeps its two columns.
        s.xdotool("windowsize", window.id, 1000, 1000)
        time.sleep(0.5)
        s.screenshot("widget_studio_one_widget_1000.png")
        s.xdotool("windowsize", window.id, 1300, 1000)
        time.sleep(0.5)

        # Remove: the card's round button, right of its subtitle.
        x, y = position_of(s, "Active  \u2022  Large", window)
        s.click(x + 132, y - 4)
        wait_for_widget(s, lambda w: w is None or not w.mapped, "the remove button closes the widget window")
        wait_for_file(s, lambda d: d.get("widgets", {}).get("clock_count") == 0
                      and d["widgets"].get("stats_enabled") is False, "the removal stores no clock widget")
        wait_for(s, lambda t: not any(x.startswith("Active  \u2022") for x in t), "the card is gone")
        lumox.wait_for_line(r"^\[WIDGET\] remove_clock_at\(0\)$")
        assert lumox.proc.poll() is None, lumox.stderr


def a_fresh_folder_opens_the_whole_studio_and_one_click_adds_one_widget():
    with Session(compositor=True) as s:
        start_accessibility(s)
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        s.wait_for_window("Lumox Pill")
        _icons, window = open_settings(s, lumox)
        open_page(s, window, "Desktop Widgets", "Customize Widget")
        time.sleep(0.3)
        s.screenshot("widget_studio_fresh_opening.png")
        # Nothing of the editor is cut: the centre of its close button
        # "\u2715" stands 12 + 20 px inside the editor's right edge, which
        # stands 28 px inside the window's (a cut editor stands further right
        # by what the window lacks, 70 px and more).
        x, _y = position_of(s, "\u2715", window)
        assert window.width > 1000, window
        assert x + 40 <= window.x + window.width, (x, window)

        x, y = position_of(s, "+ Add Widget", window)
        s.click(x + 20, y + 6)
        wait_for_widget(s, lambda w: w and w.mapped, "the add card opens a clock widget window")
        names = wait_for(s, lambda t: "Active  \u2022  Medium" in t, "the new widget has its card")
        assert names.count("Active  \u2022  Medium") == 1, names
        # The settings writer saves behind the card.
        wait_for_file(s, lambda d: d.get("widgets", {}).get("clock_count") == 1 and d["widgets"].get("enabled") is True,
                      "the new widget is saved")
        second = s.find_window("Lumox Clock Widget 1")
        assert second is None or not second.mapped, second

        # At 1000 x 700 the page is wider than its area: screenshot of the
        # sideways scroll bar, shown with the pointer away from it.
        s.xdotool("windowsize", window.id, 1000, 700)
        deadline = time.monotonic() + 10
        while (window.width, window.height) != (1000, 700):
            assert time.monotonic() < deadline, window
            time.sleep(0.1)
            window = s.wait_for_window("Lumox Settings")
        s.move_pointer(window.x + 500, window.y + 300)
        time.sleep(1.5)  # a bar shown only while active has faded
        s.screenshot("widget_studio_1000x700.png")
        assert lumox.proc.poll() is None, lumox.stderr


run([add_resize_recolour_and_remove_a_widget, a_fresh_folder_opens_the_whole_studio_and_one_click_adds_one_widget])
