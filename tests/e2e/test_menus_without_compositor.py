"""Menus and popups without a compositor, on a bare X server and under
openbox, over a desktop picture with a normal window below the island: with
the island open and its own menu showing inside it, and with a desktop
widget's context menu open, every pixel outside what lumox draws is the
pixel that was there before lumox started, and what it draws shows: the
pill, the menu and the "curved" shape's fillets that join the pill's top
corners to the screen's top edge. Nothing transparent shows black. A
compositor that starts and stops while the menu shows has the island whole,
then cut again. One start of lumox per run serves every check."""
import os
import shutil

from lumox_harness import Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import wait_for
from settings_fixtures import write_settings
from wm_fixtures import bounding_extents, changed_pixels, desktop_picture, expanded, normal_window

SETTINGS = {
    "appearance": {"shape": "curved"},
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 200, "pos_y": 600}]},
}
ISLAND = ((1920 - 744) // 2, 0, 744, 244)
# The open pill on the screen, and the fillets' 11 px beside its top corners.
OPEN_PILL = (ISLAND[0] + 12, 0, 720, 243)
FILLETS = [(OPEN_PILL[0] - 11, 0, 11, 12), (OPEN_PILL[0] + OPEN_PILL[2], 0, 11, 12)]


def wait(check, what, lumox, timeout=10.0):
    return poll(check, lambda v: bool(v), what, timeout, 0.05, detail=lambda: lumox.stdout[-3000:])


def inside(p, rect):
    x, y, w, h = rect
    return x <= p[0] < x + w and y <= p[1] < y + h


def changed_outside(before, after, window, keep_out):
    """The points of the window's rectangle on the screen whose pixels changed,
    outside the rectangles keep_out."""
    return [p for p in changed_pixels(before, after, (window.x, window.y, window.width, window.height), keep_out[0])
            if not any(inside(p, r) for r in keep_out[1:])]


def dark(rgb):
    return max(rgb) < 40


def menus_cut_to_what_they_draw(wm):
    name = wm or "bare"
    with Session(wm=wm) as s:
        start_accessibility(s)
        desktop_picture(s)
        normal_window(s, "900x400+510+300")
        write_settings(s, SETTINGS)
        before = s.screenshot(f"menus_{name}_before.png")
        lumox = s.start_lumox(**accessibility_env())
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager: none$")
        lumox.wait_for_line(r"^\[SETUP\] HWND successfully resolved")
        lumox.wait_for_line(r"is_expanded: false")
        pill = s.wait_for_window("Lumox Pill")
        assert (pill.x, pill.y, pill.width, pill.height) == ISLAND, pill
        clock = s.wait_for_window("Lumox Clock Widget 0")
        wait(lambda: bounding_extents(s, pill) and bounding_extents(s, clock), "the island and widget cut", lumox)

        # The island open with its own menu showing inside the pill.
        s.move_pointer(960, 18)
        wait(lambda: expanded(lumox), "hovering the pill opens the island", lumox)
        wait_for(s, lambda t: "Connect your player" in t, "the open island's content shows")
        s.click(OPEN_PILL[0] + 300, 100, button=3)
        wait_for(s, lambda t: {"Freeze Notch", "Settings", "Close Notch"} <= set(t), "the pill's menu opens")
        shot = s.screenshot(f"menus_{name}_island_menu.png")
        if os.environ.get("LUMOX_SHOTS_DIR"):
            shutil.copy(shot, os.environ["LUMOX_SHOTS_DIR"])
        changed = changed_outside(before, shot, pill, [OPEN_PILL, *FILLETS])
        assert not changed, (len(changed), changed[:20])
        # The rounded bottom corners show what lies beneath; the fillets'
        # top rows, the pill and the menu show what lumox draws.
        bottom = OPEN_PILL[1] + OPEN_PILL[3] - 1
        for x in (OPEN_PILL[0], OPEN_PILL[0] + OPEN_PILL[2] - 1):
            assert s.pixel(shot, x, bottom) == s.pixel(before, x, bottom), (x, bottom)
        for x, y in ((FILLETS[0][0] + 5, 0), (FILLETS[1][0] + 5, 0), (960, 200)):
            assert dark(s.pixel(shot, x, y)), ("not drawn", x, y, s.pixel(shot, x, y))
        assert s.pixel(shot, FILLETS[0][0] + 1, 10) == s.pixel(before, FILLETS[0][0] + 1, 10), "below the fillet"
        if wm is None:
            # With the menu showing, a compositor that starts has the window
            # whole (it blends what is transparent); once it stops the window
            # is cut again.
            cut = bounding_extents(s, pill)
            xcompmgr = s._spawn(["xcompmgr", "-n"])
            wait(lambda: bounding_extents(s, pill) is None, "the island whole under a compositor", lumox)
            xcompmgr.terminate()
            xcompmgr.wait(5)
            wait(lambda: bounding_extents(s, pill) == cut, "the island cut again once the compositor stopped", lumox)
        s.xdotool("key", "Escape")
        wait_for(s, lambda t: "Freeze Notch" not in t, "Escape closes the pill's menu")

        # A widget's context menu: an opaque rectangle of its own; the island
        # closes again once the pointer left it.
        s.click(clock.x + clock.width // 2, clock.y + clock.height // 2, button=3)
        menu = s.wait_for_window("Lumox Widget Menu", timeout=5)
        wait(lambda: not expanded(lumox), "the island closes as the pointer left it", lumox)
        wait(lambda: bounding_extents(s, pill)[2] < 400, "the island cut to the closed pill", lumox)
        px, py, pw, ph = bounding_extents(s, pill)
        shot = s.screenshot(f"menus_{name}_widget_menu.png")
        for x, y in ((menu.x, menu.y), (menu.x + menu.width - 1, menu.y), (menu.x, menu.y + menu.height - 1),
                     (menu.x + menu.width - 1, menu.y + menu.height - 1)):
            assert max(s.pixel(shot, x, y)) > 40, ("a black corner of the menu", x, y, s.pixel(shot, x, y))
        changed = changed_outside(before, shot, pill, [(pill.x + px, pill.y + py, pw, ph)])
        assert not changed, (len(changed), changed[:20])
        s.xdotool("key", "Escape")
        assert lumox.proc.poll() is None, lumox.stderr


def on_a_bare_x_server():
    menus_cut_to_what_they_draw(None)


def under_openbox():
    menus_cut_to_what_they_draw("openbox")


run([on_a_bare_x_server, under_openbox])
