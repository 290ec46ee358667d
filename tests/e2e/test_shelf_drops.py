"""The file shelf seen from outside: two files dragged from another program
(a real XDND drag, driven by xdotool) onto the collapsed pill open the shelf
tab and land on the shelf (native-shelf.json and the cards through the
accessibility tree); a card's menu copies its path to the clipboard and
removes it; the mouse wheel and its tilt step the tabs over the panel."""
import json
import os
import struct
import subprocess
import time
import zlib

from lumox_harness import Process, Session, poll, run
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import WINDOW_X, texts, wait_for
from settings_fixtures import write_settings

TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")

# The expanded pill at x 12 (y -1) of the window; the shelf zone's content
# area 176 + 8 right of the panel (at 16) and 30 below the panel area (at 46
# plus the zone's 4); cards 148 apart from 8 in.
PILL_X, PILL_Y = WINDOW_X + 12, -1
CARD_X, CARD_Y = PILL_X + 16 + 176 + 8 + 8, PILL_Y + 46 + 4 + 30 + 8


def png(path, rgb=(255, 120, 0), size=24):
    row = b"\x00" + bytes(rgb) * size
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(row * size)) + chunk(b"IEND", b""))


def shelf_file(s):
    path = os.path.join(s.config_home, "LumoxVedudo", "native-shelf.json")
    try:
        with open(path) as f:
            return [item["path"] for item in json.load(f)]
    except (OSError, ValueError):
        return None


def wait_until(check, what, timeout=10.0, s=None):
    return poll(check, bool, what, timeout, detail=None if s is None else lambda: f"stdout:\n{s.lumox.stdout[-3000:]}")


def clipboard(s):
    return subprocess.run([os.path.join(TOOLS, "lumox_clipboard_text")], env=s.env(), capture_output=True,
                          text=True, timeout=15).stdout.rstrip("\n")


def start_drag(s, files, points):
    """Starts the drag source beside the island with the files, presses in it
    and moves through the points; returns the source (the button is still
    down)."""
    source = Process([os.path.join(TOOLS, "lumox_drag_source"), "100", "500", "200", "120", *files], s.env())
    source.wait_for_line(r"^ready$")
    s.xdotool("mousemove", 200, 560, "mousedown", 1)
    for x, y in points:
        s.xdotool("mousemove", x, y)
        time.sleep(0.15)  # one XDND position exchange per step
    return source


def drag_onto_pill_shelves_then_menu_copies_and_removes():
    with Session(compositor=True) as s:
        start_accessibility(s)
        report = os.path.join(s.home, "report one.txt")
        picture = os.path.join(s.home, "sunset.png")
        with open(report, "w") as f:
            f.write("quarterly numbers\n")
        png(picture)
        # A LocalSend that records what it was started with.
        fake_bin = os.path.join(s.tmp, "bin")
        os.makedirs(fake_bin)
        shared_log = os.path.join(s.tmp, "localsend.log")
        with open(os.path.join(fake_bin, "localsend"), "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{shared_log}'\n")
        os.chmod(os.path.join(fake_bin, "localsend"), 0o755)

        s.start_lumox(PATH=fake_bin + os.pathsep + os.environ.get("PATH", ""), **accessibility_env())
        s.wait_for_window("Lumox Pill")
        # Drag onto the collapsed pill's right half (the shelf side), then on
        # into the opened shelf zone and drop.
        source = start_drag(s, [report, picture], ((400, 400), (800, 120), (990, 20)))
        try:
            s.lumox.wait_for_line(r"^\[IDropTarget\] DragEnter at \(\d+, \d+\)$")
            wait_until(lambda: "Drop files here" in texts(s), "a file drag over the pill opens the shelf tab", s=s)
            for x, y in ((1050, 120), (1100, 130)):
                s.xdotool("mousemove", x, y)
                time.sleep(0.15)
            s.lumox.wait_for_line(r"^\[IDropTarget\] DragOver at \(1100, 130\)$")
            time.sleep(0.3)
            s.screenshot("shelf_drag_over.png")
            s.xdotool("mouseup", 1)
            assert source.wait_for_line(r"^dropped: ") == "dropped: copy", source.stdout
            s.lumox.wait_for_line(r"^\[IDropTarget\] Drop: extracted 2 paths: ")
            s.lumox.wait_for_line(r"^\[DROP\] COM Add files to shelf: ")
        finally:
            source.stop()
        # The log line comes before the shelf is written (atomically, after an
        # fsync): the file is waited for.
        wait_until(lambda: shelf_file(s) == [report, picture], "both files shelved in native-shelf.json", s=s)
        names = wait_for(s, lambda t: {"Shelf (2)", "report one.txt", "sunset.png", "Clear All"} <= set(t),
                         "the shelf tab shows both files")
        assert "Drop files here" not in names, names
        time.sleep(0.6)
        s.screenshot("shelf_with_items.png")

        # The first card's menu: Copy Path puts the path on the clipboard.
        s.xdotool("mousemove", CARD_X + 60, CARD_Y + 50, "click", 3)
        wait_for(s, lambda t: {"Open File", "Reveal in Explorer", "Copy Path", "Remove from Shelf"} <= set(t),
                 "a right click on a card opens its menu")
        time.sleep(0.2)
        s.screenshot("shelf_item_menu.png")
        menu_x, menu_y = PILL_X + 60 + 184, PILL_Y + 50 + 32  # where the island places it
        row_y = lambda i: menu_y + 4 + 26 * i + 12
        s.click(menu_x + 60, row_y(2))
        wait_until(lambda: clipboard(s) == report, "Copy Path puts the card's path on the clipboard", s=s)
        s.lumox.wait_for_line(r"^\[Shelf\] Copy path: ")

        # Remove from Shelf takes the card (by its id) off the shelf.
        s.xdotool("mousemove", CARD_X + 60, CARD_Y + 50, "click", 3)
        wait_for(s, lambda t: "Remove from Shelf" in t, "the menu opens again")
        s.click(menu_x + 60, row_y(3))
        s.lumox.wait_for_line(r"^\[Shelf\] Remove item: file://")
        wait_until(lambda: shelf_file(s) == [picture], "Remove from Shelf removes that file", s=s)
        wait_for(s, lambda t: "Shelf (1)" in t and "report one.txt" not in t, "the card leaves at the next refresh")

        # The wheel over the panel steps the tabs: down moves on (drop ->
        # stats), up moves back; the tilt to the right moves on.
        s.xdotool("mousemove", 1100, 100)
        s.xdotool("click", 5)
        wait_for(s, lambda t: "CPU" in t, "the wheel rolled down moves to the stats tab")
        time.sleep(0.35)
        s.xdotool("click", 4)
        wait_for(s, lambda t: "Shelf (1)" in t and "CPU" not in t, "the wheel rolled up moves back to the shelf")
        time.sleep(0.35)
        s.xdotool("mousemove", WINDOW_X + 100, 150, "click", 7)
        wait_for(s, lambda t: "CPU" in t, "the wheel tilted right moves on")

        # A file dropped on the share zone goes to LocalSend.
        source = start_drag(s, [report], ((800, 300), (990, 20), (900, 120), (700, 120)))
        try:
            wait_for(s, lambda t: "Shelf (1)" in t, "the drag opens the shelf tab again")
            s.xdotool("mousemove", 690, 125)
            s.lumox.wait_for_line(r"^\[IDropTarget\] DragOver at \(690, 125\)$")
            time.sleep(0.3)
            s.screenshot("shelf_drag_over_share.png")
            s.xdotool("mouseup", 1)
            s.lumox.wait_for_line(r"^\[DROP\] COM Share file: .*report one.txt with localsend$")
        finally:
            source.stop()
        wait_for(s, lambda t: "Opened LocalSend" in t, "the status line tells the share went out")
        wait_until(lambda: os.path.exists(shared_log) and open(shared_log).read() == report + "\n",
                   "LocalSend is started with the dropped file", s=s)
        assert shelf_file(s) == [picture], "a shared file is not shelved"
        assert s.lumox.proc.poll() is None, s.lumox.stderr


def drops_off_shows_no_drop():
    with Session() as s:
        write_settings(s, {"drop": {"enabled": False}})
        note = os.path.join(s.home, "note.txt")
        with open(note, "w") as f:
            f.write("x")
        s.start_lumox()
        s.wait_for_window("Lumox Pill")
        source = start_drag(s, [note], ((600, 300), (990, 20), (1000, 18)))
        try:
            s.lumox.wait_for_line(r"^\[IDropTarget\] DragOver at ")
            s.xdotool("mouseup", 1)
            assert source.wait_for_line(r"^dropped: ") == "dropped: none", source.stdout
        finally:
            source.stop()
        s.lumox.wait_for_line(r"^\[IDropTarget\] DragLeave$")
        assert shelf_file(s) is None, shelf_file(s)
        assert "[DROP]" not in s.lumox.stdout, s.lumox.stdout


run([drag_onto_pill_shelves_then_menu_copies_and_removes, drops_off_shows_no_drop])
