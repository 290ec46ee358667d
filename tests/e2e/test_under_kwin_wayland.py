"""Lumox under a real KWin Wayland session (Plasma's compositor, which holds
KDE's global shortcut service) with the desktop portal and its KDE back end:
the shortcuts are registered with the service as Lumox's, so they show in
KDE's Shortcuts settings; a key that another action holds is left to it and
named; a press, as KWin reports it, runs the shortcut's action; the quick
screenshot saves the portal's picture or says why not."""
import re

from lumox_harness import poll, run
from wayland_sessions import KwinSession, now, wait_for_expanded

CTRL, ALT = 0x04000000, 0x08000000
SHORTCUTS = {"toggle_lumox": "Alt+Space", "open_settings": "Control+Alt+O", "tab_clock": "Control+Alt+3"}


def hold_for_another_program(s, key):
    """KRunner's action, holding the key before Lumox asks for it."""
    action = ["array:string:krunner,_launch,KRunner,Run Command"]
    s.kglobalaccel("/kglobalaccel", "doRegister", *action)
    s.kglobalaccel("/kglobalaccel", "setShortcut", *action, f"array:int32:{key}", "uint32:6")


def shortcuts_through_kdes_service():
    with KwinSession() as s:
        s.write_settings({"shortcuts": SHORTCUTS})
        hold_for_another_program(s, CTRL | ALT | ord("O"))
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[HOTKEY\] KDE's global shortcut service holds 2 of 3 shortcuts for Lumox; "
                            r"Ctrl\+Alt\+O is held by “Run Command” of KRunner$", timeout=20)
        assert not [l for l in lumox.out_lines if "portal" in l or "X11 key grabs" in l], lumox.stdout

        # Listed under Lumox, with their keys, as KDE's settings show them.
        listed = s.kglobalaccel("/component/lumox", "allShortcutInfos")
        for name, key in (("toggle_lumox", ALT | 0x20), ("tab_clock", CTRL | ALT | ord("3"))):
            assert re.search(rf'string "{name}"\s+string "[^"]+"\s+string "lumox"\s+string "Lumox"'
                             rf'[^]]*int32 {key}', listed), listed

        # A press as KWin reports it (the component's invoke call).
        since = now()
        s.kglobalaccel("/component/lumox", "invokeShortcut", "string:toggle_lumox")
        wait_for_expanded(lumox, True, since)
        since = now()
        s.kglobalaccel("/component/lumox", "invokeShortcut", "string:toggle_lumox")
        wait_for_expanded(lumox, False, since)
        since = now()
        s.kglobalaccel("/component/lumox", "invokeShortcut", "string:tab_clock")
        lumox.wait_for_line_after(r"^\[HOTKEY\] Triggered hotkey ID: 103$", since)

        # The quick screenshot goes to the portal: a picture, or why not, in time.
        assert s.lumox_command("--action", "quick_screenshot") == (0, "")
        poll(lambda: (s.captures(), [l for l in lumox.out_lines if l.startswith("[CAPTURE]")]),
             lambda found: found[0] or found[1], "a capture or why not", timeout=65, detail=lambda: lumox.stdout)
        said = [l for l in lumox.out_lines if l.startswith("[CAPTURE]")]
        assert not [l for l in said if "No Screenshot desktop portal" in l], said
        assert lumox.proc.poll() is None, lumox.stderr


if __name__ == "__main__":
    run([shortcuts_through_kdes_service])
