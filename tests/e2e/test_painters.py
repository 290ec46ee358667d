"""The island on a display without a GPU (this Xvfb), where Qt Quick's own
software painter draws it, against OpenGL (emulated on the CPU) on the same
display: the home tab's cover shows, cut to the frame's rounded corners, in
both; the software painter runs no shader, so the cover and its rounding are
its own work."""
import os
import subprocess

from lumox_harness import Session, poll, run
from media_fixtures import FakePlayer

RED = (230, 30, 40)
AREA = (560, 0, 300, 260)   # the open island's left part, where the cover is


def red_box(path):
    """The bounding box (x0, y0, x1, y1) of the cover's red in AREA, and the rows."""
    x0, y0, w, h = AREA
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    rows = [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]
    red = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row)
           if p[0] > 180 and p[1] < 80 and p[2] < 80]
    if not red:
        return None, rows
    xs, ys = [p[0] for p in red], [p[1] for p in red]
    return (min(xs), min(ys), max(xs), max(ys)), rows


def cover_on_the_home_tab(tag, **env):
    with Session() as s:
        cover = os.path.join(s.tmp, "cover.png")
        subprocess.run(["convert", "-size", "300x300", "xc:rgb(%d,%d,%d)" % RED, cover], check=True)
        player = FakePlayer(s, name="painterplayer", identity="Painter Player")
        player.send(tracks=[{"title": "Painted Song", "artist": ["Painter"], "album": "Painted", "length": 300.0,
                             "art_url": "file://" + cover}], status="Paused")
        s.start_lumox(**env)
        s.wait_for_window("Lumox Pill")
        s.move_pointer(960, 15)

        def cover_shown():
            box, rows = red_box(s.screenshot(f"painters_{tag}.png"))
            return (box, rows) if box and box[2] - box[0] > 60 else None

        box, rows = poll(cover_shown, bool, f"the cover shows ({tag})", 20, 0.3,
                         detail=lambda: s.lumox.stdout[-2000:])
        assert s.lumox.proc.poll() is None, s.lumox.stdout[-2000:]
        return box, rows


def is_red(p):
    return p[0] > 180 and p[1] < 80 and p[2] < 80


def both_painters_show_the_cover_rounded():
    software, soft_rows = cover_on_the_home_tab("software")
    gl, _ = cover_on_the_home_tab("opengl", QSG_RHI_BACKEND="opengl")
    assert all(abs(a - b) <= 1 for a, b in zip(software, gl)), ("the same place and size", software, gl)
    x0, y0, x1, y1 = software
    # The corners are cut (the frame's radius is 24), the middle of each edge is not.
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        assert not is_red(soft_rows[y][x]), ("a rounded corner", x, y, soft_rows[y][x])
    for x, y in (((x0 + x1) // 2, y0), (x0, (y0 + y1) // 2)):
        assert is_red(soft_rows[y][x]), ("an edge", x, y, soft_rows[y][x])


run([both_painters_show_the_cover_rounded])
