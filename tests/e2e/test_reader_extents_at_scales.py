"""Where a screen reader is told the island's controls are is where they are
drawn, at the scales of HiDPI screens (QT_SCALE_FACTOR 1.5 and 2) under both
painters. The X server's pixels are the display's own: the island window is
scale times as large there. At scale 1 Qt's pixels are the display's, so the
controls' places there are the measure: at scale s each shown control's
extents (screen and window coordinates) lie s times as far into the island
window and are s times as large, its size is that of its extents, the window
finds it at its middle (a reader's click) where it does at scale 1, and the
play button holds the drawn play glyph."""
import json
import os
import subprocess

from lumox_harness import BIN, Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from reader_fixtures import reader

SLACK = 2  # device pixels: Qt rounds an item's logical place before it is scaled


def command(s, *args):
    done = subprocess.run([os.path.abspath(BIN), *args], env=s.env(), capture_output=True, text=True, timeout=20)
    assert done.returncode == 0, done.stderr


def told_extents(s):
    """{(role, name): (screen, window, size, hit)} of the shown controls with a name of their own."""
    try:
        listed = json.loads(reader(s, "extents") or "[]")
    except ValueError:
        return {}
    seen, out = set(), {}
    for role, name, screen, window, size, hit in listed:
        key = (role, name)
        if key in seen:
            out.pop(key, None)
        elif name:
            out[key] = (screen, window, size, hit)
        seen.add(key)
    return out


def ink_box(s, name, rect):
    """The bounding box (x0, y0, x1, y1) of the light pixels inside a screen rectangle, or None."""
    x, y, w, h = rect
    raw = subprocess.run(["convert", s.screenshot(name), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    lit = [(i // 3 % w, i // 3 // w) for i in range(0, len(raw), 3) if max(raw[i:i + 3]) > 150]
    if not lit:
        return None
    return (x + min(p[0] for p in lit), y + min(p[1] for p in lit), x + max(p[0] for p in lit) + 1,
            y + max(p[1] for p in lit) + 1)


def home_tab_as_told(painter, scale):
    """(the island window's X geometry, the controls' extents, the play glyph's ink) with the home tab open."""
    env = {"QT_SCALE_FACTOR": scale, **accessibility_env()}
    if painter == "opengl":
        env["QSG_RHI_BACKEND"] = "opengl"
    with Session() as s:
        start_accessibility(s)
        lumox = s.start_lumox(**env)
        s.wait_for_window("Lumox Pill")
        command(s, "--action", "tab_home")
        # Read once the opened tab stands still: two reads alike.
        told = poll(lambda: (told_extents(s), told_extents(s)),
                    lambda pair: pair[0] == pair[1] and ("push button", "Play") in pair[0],
                    f"the home tab's controls stand still ({painter}, {scale})", timeout=30, pause=0.2)[0]
        window = s.find_window("Lumox Pill")
        screen = told[("push button", "Play")][0]
        glyph = ink_box(s, f"extents_{painter}_{scale}.png", screen)
        assert lumox.proc.poll() is None, lumox.stderr[-2000:]
        return window, told, glyph


def near(a, b):
    return all(abs(x - y) <= SLACK for x, y in zip(a, b))


def controls_are_told_where_they_are_drawn():
    base_window, base, _ = home_tab_as_told("software", "1")
    assert len(base) >= 8, base
    for painter, scale in (("software", "1.5"), ("software", "2"), ("opengl", "1.5"), ("opengl", "2")):
        window, told, glyph = home_tab_as_told(painter, scale)
        factor = float(scale)
        where = f"({painter}, {scale}, {window})"
        assert abs(window.width - round(base_window.width * factor)) <= 1, (where, base_window)
        compared = 0
        for key, (screen, in_window, size, hit) in told.items():
            if key not in base:
                continue
            compared += 1
            bx, by, bw, bh = base[key][0]
            expected = [round((bx - base_window.x) * factor), round((by - base_window.y) * factor),
                        round(bw * factor), round(bh * factor)]
            offset = [screen[0] - window.x, screen[1] - window.y, screen[2], screen[3]]
            assert near(offset, expected), (where, key, "screen", screen, "expected in the window", expected)
            # (Qt 6.4's bridge widens window extents by the window's place: only their corner is compared.)
            assert near(in_window[:2], expected[:2]), (where, key, "window", in_window, "expected", expected)
            assert size == screen[2:], (where, key, "size", size, screen)
            # Found at its middle wherever it is at scale 1 (not where another control lies over it).
            if list(key) in base[key][3]:
                assert list(key) in hit, (where, key, "found at its middle", hit)
        assert compared >= len(base) - 2, (where, sorted(base), sorted(told))
        # The play glyph's ink lies inside the play button's extents, about its middle.
        x, y, w, h = told[("push button", "Play")][0]
        assert glyph is not None, (where, "no ink inside the play button's extents", (x, y, w, h))
        middle = ((glyph[0] + glyph[2]) / 2, (glyph[1] + glyph[3]) / 2)
        assert abs(middle[0] - (x + w / 2)) <= w / 4 and abs(middle[1] - (y + h / 2)) <= h / 4, \
            (where, "play glyph", glyph, "button", (x, y, w, h))


if __name__ == "__main__":
    run([controls_are_told_where_they_are_drawn])
