"""The island under X11: placed at the top centre (also scaled), opened by
the pointer resting on the pill and closed after it leaves, and clicks
outside the pill reaching the window below."""
import re
import subprocess
import time

from lumox_harness import Session, poll, run


def telemetry_expanded(lumox):
    """The expanded flag of the last telemetry line, or None."""
    lines = [l for l in list(lumox.out_lines) if l.startswith("[TELEMETRY]")]
    if not lines:
        return None
    return "is_expanded: true" in lines[-1]


def wait_until(predicate, timeout, what):
    poll(predicate, bool, f"timed out waiting for {what}", timeout, 0.02)


def dark(rgb):
    return max(rgb) < 40


def window_at_top_centre():
    for scale, (w, h) in (("1", (744, 244)), ("1.5", (1116, 366))):
        with Session() as s:
            lumox = s.start_lumox(QT_SCALE_FACTOR=scale)
            s.wait_for_window("Lumox Pill")
            lumox.wait_for_line(r"^\[TELEMETRY\] scale: ")
            win = s.find_window("Lumox Pill")
            assert (win.width, win.height) == (w, h), (scale, win)
            assert (win.x, win.y) == ((1920 - w) // 2, 0), (scale, win)
            # Kept out of the taskbar and pager, above the others.
            props = s.x("xprop", "-id", win.id, "_NET_WM_STATE")
            for state in ("_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
                assert state in props, props


def hover_opens_and_leaving_closes():
    with Session(compositor=True) as s:
        lumox = s.start_lumox()
        s.wait_for_window("Lumox Pill")
        lumox.wait_for_line(r"is_expanded: false")
        s.move_pointer(960, 700)
        still_since = time.monotonic()
        collapsed = s.screenshot("island_collapsed.png")
        assert dark(s.pixel(collapsed, 960, 18)), "the collapsed pill is dark"
        assert not dark(s.pixel(collapsed, 960, 120)), "below the pill the desktop shows"

        # After a second and a half of stillness the placement poll rests.
        # xdotool moves the pointer without device motion, as remote desktops
        # and accessibility tools do: crossing into the pill is what is seen,
        # and the island opens the open delay (120 ms) after it.
        time.sleep(max(0.0, still_since + 1.5 - time.monotonic()))
        entering = time.monotonic()
        s.move_pointer(960, 18)
        opened_at, _ = lumox.wait_for_line_after(r"^\[TELEMETRY\].*is_expanded: true", entering, timeout=3)
        print(f"measured: rested pointer entering to the opening's first frame {1000 * (opened_at - entering):.0f} ms"
              " (with the start of xdotool)", flush=True)
        assert opened_at - entering >= 0.120, "opened before the open delay"
        time.sleep(1.0)  # the opening and the content's fade-in
        opened = s.screenshot("island_expanded.png")
        for x, y in ((610, 10), (960, 120), (1310, 230)):
            assert dark(opened_px := s.pixel(opened, x, y)), (x, y, opened_px)
        assert not dark(s.pixel(opened, 960, 300)), "the expanded pill ends at 244"

        s.move_pointer(960, 700)
        left = time.monotonic()
        time.sleep(0.4)
        assert telemetry_expanded(lumox), "still open before the close delay has passed"
        wait_until(lambda: telemetry_expanded(lumox) is False, 3, "the island to collapse")
        assert time.monotonic() - left >= 0.5, "collapsed before the close delay"
        time.sleep(0.3)
        closed = s.screenshot("island_closed_again.png")
        assert not dark(s.pixel(closed, 960, 120))


def button_presses_under_the_island(act):
    """Starts an xev window under the island, then lumox; runs act(lumox) once
    the island rests collapsed and returns what xev printed."""
    with Session() as s:
        xev = subprocess.Popen(["xev", "-geometry", "400x200+760+0", "-event", "button"], env=s.env(),
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            s.wait_for_window("Event Tester")
            time.sleep(0.3)
            lumox = s.start_lumox()
            s.wait_for_window("Lumox Pill")
            lumox.wait_for_line(r"is_expanded: false")
            time.sleep(0.3)
            act(s, lumox)
        finally:
            xev.terminate()
            out = xev.communicate(timeout=5)[0]
        return out


def clicks_outside_the_pill_reach_the_window_below():
    def act(s, lumox):
        s.click(960, 120)  # inside the island window, below the pill
        s.click(700, 10)   # beside the pill
        s.click(1000, 150)
        time.sleep(0.5)

    out = button_presses_under_the_island(act)
    presses = re.findall(r"ButtonPress event.*?root:\((\d+),(\d+)\)", out, re.S)
    assert ("960", "120") in presses and ("1000", "150") in presses, out


def a_click_on_the_pill_does_not_fall_through():
    def act(s, lumox):
        s.click(960, 18)  # on the pill: the island takes it (and opens)
        wait_until(lambda: telemetry_expanded(lumox), 3, "the island to expand")

    out = button_presses_under_the_island(act)
    assert "root:(960,18)" not in out, out


run([window_at_top_centre, hover_opens_and_leaving_closes, clicks_outside_the_pill_reach_the_window_below,
     a_click_on_the_pill_does_not_fall_through])
