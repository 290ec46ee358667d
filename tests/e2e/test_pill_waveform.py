"""The collapsed pill's waveform while a player plays, on a see-through
("transparent") pill under a compositor, over a desktop picture: the bars
are drawn in a small window of their own laid over the pill, and between
the bars that window shows exactly what the pill around it shows (the
desktop through the pill's fill), not a dark rectangle."""
import os
import subprocess

from lumox_harness import Session, poll, run
from media_fixtures import FakePlayer
from settings_fixtures import write_settings

# notch_opacity 50: the fill is (10, 10, 10) at alpha 127/255.
SETTINGS = {"appearance": {"appearance_mode": "transparent", "notch_opacity": 50}}
ALPHA = 127 / 255
AREA = (760, 0, 400, 50)   # around the collapsed pill at the top centre
TRACK = {"title": "Wave Song", "artist": ["Wave Artist"], "album": "Wave", "length": 600.0}


def desktop_window(s):
    """A picture as big as the screen in a window below everything, standing
    for the desktop (a compositor draws the root's own background grey)."""
    path = os.path.join(s.tmp, "desktop.png")
    subprocess.run(["convert", "-size", "1920x1080", "gradient:#4a7ab0-#c8d8a0", path], check=True)
    s._children.append(subprocess.Popen(["display", "-title", "Desktop", "-geometry", "+0+0", path], env=s.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    s.wait_for_window("Desktop")


def rgb_rows(path):
    x0, y0, w, h = AREA
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x0}+{y0}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def white_box(rows):
    """The bounding box (x0, y0, x1, y1) of the near-white pixels: the bars."""
    found = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if min(p) >= 235]
    if not found:
        return None
    xs, ys = [p[0] for p in found], [p[1] for p in found]
    return min(xs), min(ys), max(xs), max(ys)


def through_the_fill(under):
    return tuple(round(c * (1 - ALPHA) + 10 * ALPHA) for c in under)


def near(a, b, tolerance=4):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def gaps_show_the_pill_over_the_desktop():
    with Session(compositor=True) as s:
        desktop_window(s)
        write_settings(s, SETTINGS)
        player = FakePlayer(s, name="waveplayer", identity="Wave Player")
        player.send(tracks=[TRACK], status="Playing", position=1)
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[WINDOW\] Compositing manager:? (running|started)")
        s.wait_for_window("Lumox Pill")

        def bars():
            shot = s.screenshot("waveform_playing.png")
            rows = rgb_rows(shot)
            box = white_box(rows)
            # Twelve bars of 2 px, 2 apart: 46 px from the first to the last.
            return (rows, box) if box and box[2] - box[0] + 1 >= 40 else None

        rows, (x0, y0, x1, y1) = poll(bars, bool, "the pill shows the playing waveform", 15, 0.2,
                                      detail=lambda: lumox.stdout[-3000:])
        # What the pill stands over, row by row: the picture's gradient runs
        # downward, so the area's first column (beside the pill) shows it. (A
        # shot taken before Lumox starts may not have it yet: the compositor
        # draws the picture's window once something over it changes.)
        def under(y):
            return rows[y][0]
        assert all(max(under(y)) - min(under(y)) > 20 for y in (y0, y1)), ("the desktop picture", under(y0))
        # The pill beside the bars: the desktop seen through the fill.
        for x in (x0 - 8, x1 + 8):
            got, want = rows[(y0 + y1) // 2][x], through_the_fill(under((y0 + y1) // 2))
            assert near(got, want), ("pill beside the bars", x, got, want)
        # Between the bars (the bars' columns are whole pixels 2 apart): the
        # same, on every row of the bars' height.
        bar_columns = {x for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if min(rows[y][x]) >= 235}
        gaps = [x for x in range(x0, x1 + 1) if x not in bar_columns]
        assert len(gaps) >= 10, gaps
        wrong = [(x, y, rows[y][x], through_the_fill(under(y))) for x in gaps for y in range(y0, y1 + 1)
                 if not near(rows[y][x], through_the_fill(under(y)))]
        assert not wrong, (len(wrong), wrong[:10])
        assert lumox.proc.poll() is None, lumox.stdout[-3000:]


run([gaps_show_the_pill_over_the_desktop])
