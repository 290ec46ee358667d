"""The Appearance page with the real pointer: each display mode changes the
collapsed pill's text (read through the accessibility tree), a drag of the
"Idle Width" slider widens the pill at once and saves the last value, and the
wider pill opens on hover where the old one ended. A hand-edited settings.json
with values no control offers gives a sane page and island and stays as it
was until the user moves a control."""
import re
import time

from lumox_harness import Session, run
from panels_fixtures import shown, wait_for
from settings_fixtures import (poll, position_of, start_with_settings_open, switch_of, wait_for_file,
                               wait_for_icons, write_settings)


def pill_texts(s):
    """[(text, x)] of the collapsed pill: the texts shown in the top strip of the screen."""
    return sorted((name, x) for role, name, x, y in shown(s) if role == "label" and name and -5 <= y < 40)


def wait_for_pill(s, check, what, timeout=10.0):
    return poll(lambda: pill_texts(s), check, what + " (pill texts)", timeout, 0.25)


def click_text(s, name, window):
    x, y = position_of(s, name, window)
    s.click(x + 4, y + 6)


def scroll_until_shown(s, name, window):
    """Wheels the page down until `name` is well inside the window."""
    for _ in range(30):
        try:
            x, y = position_of(s, name, window)
            if y < window.y + window.height - 120:
                return x, y
        except AssertionError:
            pass
        s.xdotool("mousemove", window.x + window.width // 2, window.y + window.height // 2, "click", 5)
        time.sleep(0.1)
    raise AssertionError(f"{name!r} never scrolled into view")


def scroll_to_top(s, window):
    s.xdotool("mousemove", window.x + window.width // 2, window.y + window.height // 2)
    for _ in range(15):
        s.xdotool("click", 4)


def rest_pointer_on_page(s, window):
    """Away from the island, over an empty part of the page: the island closes."""
    s.move_pointer(window.x + window.width - 20, window.y + window.height - 20)


CLOCK = re.compile(r"\d{1,2}:\d{2}(:\d{2})?( [AP]M)?")

# Option label -> what the collapsed pill shows (checks on [(text, x)]).
MODES = [
    ("Custom Name", lambda t: [n for n, _x in t] == ["LUMOX"]),
    ("Clock Only", lambda t: len(t) == 1 and CLOCK.fullmatch(t[0][0])),
    ("Date Only", lambda t: len(t) == 1 and not CLOCK.fullmatch(t[0][0]) and t[0][0] != "LUMOX"),
    ("Nothing", lambda t: t == []),
    ("Date & Time", lambda t: len(t) == 2 and any(CLOCK.fullmatch(n) for n, _x in t)),
]


def modes_width_drag_and_shapes():
    with Session(compositor=True) as s:
        lumox, _pill, _icons, window = start_with_settings_open(s)
        rest_pointer_on_page(s, window)

        for label, check in MODES:
            click_text(s, label, window)
            rest_pointer_on_page(s, window)
            wait_for_pill(s, check, f"the pill shows what {label!r} asks for")
        # Written behind the pill's change, by the settings writer.
        wait_for_file(s, lambda d: d.get("appearance", {}).get("idle_pill_mode") == "all", "the last mode is saved")

        # A custom name reaches the pill with each keystroke.
        click_text(s, "Custom Name", window)
        wait_for(s, lambda t: "BRAND NAME" in t, "the brand name field appears")
        bx, by = position_of(s, "BRAND NAME", window)
        s.click(bx + 100, by + 40)
        s.xdotool("type", "--delay", "40", "Ada")
        rest_pointer_on_page(s, window)
        wait_for_pill(s, lambda t: [n for n, _x in t] == ["Ada"], "the pill shows the typed name")
        wait_for_file(s, lambda d: d.get("appearance", {}).get("idle_custom_name") == "Ada", "the name is saved")
        click_text(s, "Date & Time", window)
        rest_pointer_on_page(s, window)

        # The width slider: its track ends 14 px before the value text.
        start = wait_for_pill(s, lambda t: len(t) == 2, "date and time in the pill")
        left_text_x = min(x for _n, x in start)
        assert left_text_x == 960 - 184 // 2 + 22, start  # the 184 px pill of the default file
        vx, vy = scroll_until_shown(s, "184px", window)
        right_end, track_y = vx - 14, vy + 16  # the 5 px track at 13.5 in the 32 px row
        s.xdotool("mousemove", right_end - 150, track_y, "mousedown", 1)
        for x in range(right_end - 150, right_end + 30, 15):
            s.xdotool("mousemove", x, track_y)
        s.xdotool("mouseup", 1)
        wait_for(s, lambda t: "400px" in t, "the slider shows its largest value")
        doc = wait_for_file(s, lambda d: d.get("appearance", {}).get("idle_width") == 400,
                            "settings.json holds the last value")
        lumox.wait_for_line(r"^\[SETTINGS-LOG\] on_int_setting_changed start: idle-width = 400$")
        texts = wait_for_pill(s, lambda t: len(t) == 2 and min(x for _n, x in t) == 960 - 200 + 22,
                              "the pill is 400 px wide at once")
        time.sleep(0.3)
        shot = s.screenshot("appearance_width_400.png")
        # The island's pill (solid #0A0A0A) now covers x 770 at the top, which
        # the 184 px pill did not reach; the preview on the page follows too.
        assert s.pixel(shot, 770, 20) == (10, 10, 10), s.pixel(shot, 770, 20)

        # Hovering where only the wider pill is opens the island.
        s.move_pointer(770, 10)
        wait_for_icons(s, lambda i: len(i) >= 6, "the wider pill opens on hover")
        rest_pointer_on_page(s, window)
        wait_for_pill(s, lambda t: len(t) == 2, "the island closes again")

        # Each shape, looked at in a screenshot of the page and the island.
        for label, name in (("Floating Pill", "floating"), ("Curved Edge", "curved"), ("Simple Notch", "edge")):
            x, y = scroll_until_shown(s, label, window)
            s.click(x + 4, y + 6)
            wait_for_file(s, lambda d, name=name: d.get("appearance", {}).get("shape") == name,
                          f"the shape {name} is saved")
            scroll_to_top(s, window)  # the preview in view
            rest_pointer_on_page(s, window)
            wait_for(s, lambda t: "LIVE RESTING PREVIEW" in t, "the preview is in view")
            time.sleep(0.4)
            s.screenshot(f"appearance_shape_{name}.png")
        assert lumox.proc.poll() is None, lumox.stderr


def clock_engine_from_the_appearance_page():
    """The Clock Engine page is reached from the Appearance page's button; its
    date and 24-hour switches change the pill's texts at once."""
    with Session(compositor=True) as s:
        # Wide enough for the whole date beside any 12-hour time.
        write_settings(s, {"appearance": {"idle_width": 260}})
        lumox, _pill, _icons, window = start_with_settings_open(s)
        rest_pointer_on_page(s, window)
        click_text(s, "Date & Time", window)
        rest_pointer_on_page(s, window)
        before = wait_for_pill(s, lambda t: len(t) == 2, "date and time in the pill")
        date_before = next(n for n, _x in before if not CLOCK.fullmatch(n))
        assert re.fullmatch(r"[A-Z]{3} [A-Z]{3} \d{1,2}", date_before), before

        x, y = scroll_until_shown(s, "🕐 Configure Clock Engine", window)
        s.click(x + 20, y + 8)
        wait_for(s, lambda t: "Clock Engine Settings" in t and "TIME & DATE STUDIO" in t,
                 "the button opens the Clock Engine page")
        rest_pointer_on_page(s, window)
        time.sleep(0.4)
        s.screenshot("clock_engine_page.png")

        _x, y = scroll_until_shown(s, "Display Calendar Date (e.g. JUN 1)", window)
        s.click(*switch_of(window, y))
        wait_for_file(s, lambda d: d.get("clock", {}).get("show_date") is False, "the date switch is saved")
        rest_pointer_on_page(s, window)
        wait_for_pill(s, lambda t: len(t) == 2 and date_before[:3] in [n for n, _x in t],
                      "the pill's date line keeps only the weekday")

        scroll_to_top(s, window)
        _x, y = scroll_until_shown(s, "24-Hour Military Format", window)
        s.click(*switch_of(window, y))
        rest_pointer_on_page(s, window)
        wait_for_pill(s, lambda t: any(re.fullmatch(r"\d{2}:\d{2}(:\d{2})?", n) for n, _x in t),
                      "the pill's time turns to the 24-hour form")
        assert lumox.proc.poll() is None, lumox.stderr


HOSTILE = {"appearance": {"idle_width": 1e9, "idle_height": 36, "shape": "hexagon", "idle_pill_mode": "party",
                          "appearance_mode": "glass", "accent_color": "blue", "notch_color": "#12"}}


def hand_edited_values():
    with Session(compositor=True) as s:
        path = write_settings(s, HOSTILE)
        with open(path, "rb") as f:
            original = f.read()
        lumox, pill, _icons, window = start_with_settings_open(s)
        # The widest pill the island draws: 4096 + 24 px of window.
        assert pill.width == 4120, pill
        rest_pointer_on_page(s, window)
        scroll_until_shown(s, "4096px", window)  # the width the island draws
        time.sleep(0.4)
        s.screenshot("appearance_hand_edited.png")
        with open(path, "rb") as f:
            assert f.read() == original, "opening the page wrote settings.json"

        # Moving one control rewrites that value only.
        _lx, ly = position_of(s, "Auto hide/show", window)
        s.click(window.x + 240 + 28 + (window.width - 240 - 56) - 30 - 20, ly + 8)
        doc = wait_for_file(s, lambda d: d.get("appearance", {}).get("auto_hide") is True, "auto-hide is saved")
        a = doc["appearance"]
        assert (a["idle_width"], a["shape"], a["idle_pill_mode"], a["appearance_mode"], a["accent_color"]) == \
            (1e9, "hexagon", "party", "glass", "blue"), a
        assert lumox.proc.poll() is None, lumox.stderr


run([modes_width_drag_and_shapes, clock_engine_from_the_appearance_page, hand_edited_values])
