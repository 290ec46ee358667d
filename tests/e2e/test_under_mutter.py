"""Lumox under mutter (GNOME's window manager) on X11 with its defaults,
beside a normal window under the top centre. mutter keeps new windows from
taking the keyboard from the user unless asked at a later user action: no
Lumox window takes the keys at start, offers to take them or waits for the
user's attention; the island stays above and the clock widget below the
normal window after clicks; the settings window, opened by the island's cog,
by its hotkey, by a second start and by the tray's Settings, comes to the
front with the keyboard.
One start of lumox serves every check."""
import os
import time

from desktop_fixtures import TrayHost
from lumox_harness import BIN, Process, Session, poll, run
from wm_fixtures import (COG, above, expanded, focused, in_front_with_keys, opened_and_still, prop, stacking_names,
                         start_beside_a_normal_window, wait, wants_attention)

SETTINGS = {
    "shortcuts": {"open_settings": "Control+Alt+O"},
    "widgets": {"enabled": True, "clock_enabled": True, "clock_count": 1, "locked": False,
                "clock_instances": [{"pos_x": 200, "pos_y": 460}]},
}


def focus_and_activation_under_mutter():
    with Session(wm="mutter") as s:
        host = TrayHost(s)
        xev, lumox, pill, clock = start_beside_a_normal_window(s, "600x400+660+0", SETTINGS)
        user = int(xev.id, 16)

        # Nothing took the keys or asks for the user; neither window offers
        # to take the focus.
        assert focused(s) == user, hex(focused(s))
        for window in (pill, clock):
            assert "WM_TAKE_FOCUS" not in prop(s, window, "WM_PROTOCOLS"), prop(s, window, "WM_PROTOCOLS")
            assert not wants_attention(s, window), prop(s, window, "_NET_WM_STATE")
        s.move_pointer(960, 18)
        wait(lambda: expanded(lumox), "hovering the pill opens the island", lumox)
        assert focused(s) == user, hex(focused(s))
        s.move_pointer(300, 900)
        wait(lambda: not expanded(lumox), "the island to close after the pointer left", lumox)

        # Clicks on the normal window and the widget.
        s.click(900, 420)
        s.click(clock.x + clock.width - 20, clock.y + clock.height - 20)
        s.click(900, 420)
        wait(lambda: above(s, pill, xev) and above(s, xev, clock),
             "the island above and the widget below the normal window", lumox)

        # The open island's cog shows the settings window in front, with the
        # keys; then the normal window is brought back in front.
        s.move_pointer(960, 18)
        opened_and_still(lumox)
        s.click(*COG)
        from_cog = s.wait_for_window("Lumox Settings", timeout=30)
        wait(lambda: in_front_with_keys(s, from_cog, xev), "the settings window from the cog in front with the keys",
             lumox)
        s.move_pointer(300, 900)
        s.xdotool("windowactivate", xev.id)
        poll(lambda: focused(s) == user and above(s, xev, from_cog), bool, "the normal window in front again")

        # The hotkey shows the settings window in front again, with the keys.
        since = time.monotonic()
        s.xdotool("key", "ctrl+alt+o")
        lumox.wait_for_line_after(r"^\[SETTINGS-OPENED\] show\(\) returned", since, timeout=30)
        opened = s.wait_for_window("Lumox Settings", timeout=30)
        wait(lambda: in_front_with_keys(s, opened, xev), "the settings window in front with the keys", lumox)
        wait(lambda: above(s, pill, opened), "the island above the settings window", lumox)

        # Back to the normal window, then a second start: the running copy
        # shows its settings window in front again and the second one ends.
        s.xdotool("windowactivate", xev.id)
        poll(lambda: focused(s) == user and above(s, xev, opened), bool, "the normal window in front again")
        second = Process([os.path.abspath(BIN)], s.env())
        assert second.proc.wait(20) == 0, second.stderr
        wait(lambda: in_front_with_keys(s, s.find_window("Lumox Settings"), xev),
             "the settings window in front with the keys after a second start", lumox)
        assert lumox.proc.poll() is None, lumox.stderr

        # Back to the normal window, then the tray's Settings.
        s.xdotool("windowactivate", xev.id)
        poll(lambda: focused(s) == user and above(s, xev, s.find_window("Lumox Settings")), bool,
             "the normal window in front again")
        host.ask("CLICKED", click="Settings")
        wait(lambda: in_front_with_keys(s, s.find_window("Lumox Settings"), xev),
             "the settings window in front with the keys from the tray's Settings", lumox)
        print("stacking bottom to top:", stacking_names(s), flush=True)


run([focus_and_activation_under_mutter])
