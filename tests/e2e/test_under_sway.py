"""Lumox under a real sway session (headless, XWayland, the desktop portal
with its wlroots and KDE back ends as Debian installs them), used as a sway
user would: the island sits at the top centre of the output, floating on
every workspace above the tiled windows, without taking the focus, and opens
when the pointer rests on it; the settings window floats at its own size.
No global shortcut reaches Lumox through the portal there (it answers 2): the
Alt+Space of sway's own configuration runs `lumox --toggle`, which opens and
closes the island; the quick screenshot is the portal's picture of the
screen."""
import os

from lumox_harness import poll, run
from wayland_sessions import SwaySession, now, wait_for_expanded

ISLAND = (588, 0, 744, 244)  # 744x244 at the top centre of 1920


def dark(rgb):
    return max(rgb) < 40


def pixel(path, x, y):
    import subprocess
    out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split(","))


def placed_floating_without_focus_and_opened_by_hover():
    with SwaySession() as s:
        code, said = s.lumox_command("--toggle")
        assert code == 1 and said.startswith("lumox: Lumox is not running on this display"), (code, said)

        # The user's window, tiled and focused, before Lumox starts.
        s.spawn(["xev", "-name", "user-window"])
        poll(s.windows, lambda w: any(v["focused"] for v in w.values()), "the user's window has the focus")
        lumox = s.start_lumox()
        island = poll(lambda: s.windows().get("Lumox Pill"), lambda w: w and w["rect"] == ISLAND,
                      "the island at the top centre", detail=lambda: f"{s.windows()}\n{lumox.stdout}")
        assert island["floating"] and island["sticky"], island
        assert not island["focused"], s.windows()
        assert [t for t, w in s.windows().items() if w["focused"]] != ["Lumox Pill"], s.windows()

        # The pointer resting on the pill opens it; leaving closes it.
        pointer = s.pointer()
        pointer.move(960, 600)
        since = now()
        pointer.move(960, 18)
        wait_for_expanded(lumox, True, since)
        since = now()
        pointer.move(960, 700)
        wait_for_expanded(lumox, False, since)

        # The settings window floats at the size it asks for.
        assert s.lumox_command("--action", "open_settings") == (0, "")
        settings = poll(lambda: s.windows().get("Lumox Settings"), bool, "the settings window shows",
                        detail=lambda: lumox.stdout)
        assert settings["floating"], settings
        assert settings["rect"][2] < 1920 and settings["rect"][3] < 1080, settings
        assert s.windows()["Lumox Pill"]["rect"] == ISLAND, s.windows()
        assert lumox.proc.poll() is None, lumox.stderr


def sways_binding_toggles_and_the_portal_takes_the_screenshot():
    with SwaySession() as s:
        s.spawn(["xev", "-name", "user-window"])  # white, where the desktop would be black
        poll(s.windows, lambda w: "user-window" in w, "the user's window shows")
        lumox = s.start_lumox()
        # What the real portal answers here, and what is used instead.
        lumox.wait_for_line(r"^\[HOTKEY\] No KDE global shortcut service \(org\.kde\.kglobalaccel\) on the session "
                            r"bus: asking the GlobalShortcuts desktop portal$", timeout=20)
        lumox.wait_for_line(r"^\[HOTKEY\] The desktop portal refused a shortcuts session \(answer 2\): using X11 "
                            r"key grabs, which see keys only while an X11 window has focus$", timeout=20)
        poll(lambda: s.windows().get("Lumox Pill"), lambda w: w and w["rect"] == ISLAND, "the island is placed")

        # Alt+Space as sway gets it from a keyboard: its binding runs the command.
        since = now()
        s.press("-M", "alt", "-k", "space", "-m", "alt")
        lumox.wait_for_line_after(r"^\[HOTKEY\] Action from the command line: toggle_lumox$", since)
        wait_for_expanded(lumox, True, since)
        # Opened from the keyboard, it has the keyboard; closed, the user's window has it again.
        focused = lambda: [t for t, w in s.windows().items() if w["focused"]]
        poll(focused, lambda f: f == ["Lumox Pill"], "the open island has the keyboard")
        since = now()
        s.press("-M", "alt", "-k", "space", "-m", "alt")
        wait_for_expanded(lumox, False, since)
        poll(focused, lambda f: f == ["user-window"], "the user's window has the keyboard again")

        # The quick screenshot: the portal's picture of the whole output.
        assert s.lumox_command("--action", "quick_screenshot") == (0, "")
        shots = poll(s.captures, lambda names: len(names) == 1, "a capture saved", timeout=30,
                     detail=lambda: lumox.stdout)
        out = s.run(["identify", "-format", "%m %wx%h", shots[0]]).stdout
        assert out == "PNG 1920x1080", out
        assert dark(pixel(shots[0], 960, 10)), "the pill shows in the picture"
        assert not dark(pixel(shots[0], 300, 600)), "so does the desktop: not a black X root"
        assert not [l for l in lumox.out_lines if l.startswith("[CAPTURE]")], lumox.stdout
        assert lumox.proc.poll() is None, lumox.stderr


if __name__ == "__main__":
    run([placed_floating_without_focus_and_opened_by_hover, sways_binding_toggles_and_the_portal_takes_the_screenshot])
