"""The island window stands at the top centre of the screen."""
from lumox_harness import Session, run


def island_at_top_centre():
    with Session() as s:
        lumox = s.start_lumox()
        win = s.wait_for_window("Lumox Pill")
        assert (win.width, win.height) == (744, 244), win
        assert (win.x, win.y) == (588, 0), win
        shot = s.screenshot("first_window.png")
        assert s.x("identify", shot).split()[2] == "1920x1080"
        assert lumox.proc.poll() is None, "lumox exited early:\n" + lumox.stderr


run([island_at_top_centre])
