"""Drag sources that misbehave, spoken straight over XDND by a test source
that pings the island's UI thread (_NET_WM_PING) every 100 ms: one that offers
a huge list (announced, or announced as one byte), one that never gives its
file list, then a well-behaved one. The island keeps answering while each
drop is read, asks for each list once, refuses what it cannot read with one
line, and afterwards still takes a drop. The first drag of a run rests on
the pill while the shelf tab opens (and the expanded island is built) for the
first time; the longest wait for a ping's answer is printed."""
import json
import os
import re

from lumox_harness import Process, Session, poll, run

TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")


def drag(s, win, mode, *files):
    """One drag from the test source onto the pill's middle; returns its
    report as a dict of its lines' names to their texts."""
    source = Process([os.path.join(TOOLS, "lumox_xdnd_source"), str(win.id), str(win.x + win.width // 2),
                      str(win.y + 10), mode, *files], s.env())
    try:
        source.proc.wait(70)
    finally:
        source.stop()
    report = dict(line.split(": ", 1) for line in source.out_lines if ": " in line)
    assert "finished" in report, f"{mode}: no finish\n{source.stdout}\n{source.stderr}"
    return report


def shelved(path):
    try:
        with open(path) as f:
            return [item["path"] for item in json.load(f)]
    except (OSError, ValueError):
        return None


def pings(report):
    answered, sent, longest, dropping = map(int, re.match(
        r"(\d+) of (\d+) answered while dropping, longest (\d+) ms, (\d+) ms while dropping", report["pings"]).groups())
    return answered, sent, (longest, dropping)


def stalled_and_huge_sources_neither_stall_the_island_nor_end_its_drops():
    with Session() as s:
        note = os.path.join(s.home, "note.txt")
        with open(note, "w") as f:
            f.write("x")
        s.start_lumox()
        win = s.wait_for_window("Lumox Pill")
        seen = {}

        # Lists over the bound, told or not: refused once read that far. (The
        # first drag also opens the shelf tab for the first time.)
        for mode in ("huge:100000000", "sly:50000000"):
            report = drag(s, win, mode)
            assert report["status"] == "accepted", report
            assert (report["finished"], report["requests"]) == ("refused", "1"), (mode, report)
            seen[mode] = pings(report)[2]
        lines = [l for l in s.lumox.out_lines if l.startswith("[IDropTarget] Drop: extract_paths error: ")]
        assert lines == ["[IDropTarget] Drop: extract_paths error: the dropped list is over 4 MiB"] * 2, lines

        # A source that never answers: the drop is given up, the island
        # answered every ping meanwhile.
        report = drag(s, win, "stall")
        assert (report["finished"], report["requests"]) == ("refused", "1"), report
        answered, sent, seen["stall"] = pings(report)
        assert answered >= 10 and answered >= sent - 3, report
        s.lumox.wait_for_line(r"^\[IDropTarget\] Drop: extract_paths error: the drag source did not answer within 5 s$")

        # A well-behaved source afterwards: its file lands on the shelf.
        report = drag(s, win, "answer", note)
        assert (report["finished"], report["requests"]) == ("accepted copy", "1"), report
        s.lumox.wait_for_line(r'^\[IDropTarget\] Drop: extracted 1 paths: \[".*note.txt"\]$')
        shelf = os.path.join(s.config_home, "LumoxVedudo", "native-shelf.json")
        s.lumox.wait_for_line(r"^\[DROP\] COM Add files to shelf: ")
        poll(lambda: shelved(shelf), lambda paths: paths == [note], "the file is shelved")
        assert "[IDropTarget] DragLeave" not in s.lumox.stdout, "a drop is not also a leave"
        assert s.lumox.proc.poll() is None, s.lumox.stderr
        print("longest ping answer (ms), of all and while dropping:", seen)


def the_first_drag_opens_the_shelf_while_the_island_answers():
    # The first drag of a run opens the shelf tab, and with it builds the
    # expanded island: the drag rests on the pill while it is built.
    with Session() as s:
        note = os.path.join(s.home, "note.txt")
        with open(note, "w") as f:
            f.write("x")
        s.start_lumox()
        win = s.wait_for_window("Lumox Pill")
        report = drag(s, win, "linger:1500:answer", note)
        assert (report["finished"], report["requests"]) == ("accepted copy", "1"), report
        s.lumox.wait_for_line(r"^\[DROP\] COM Add files to shelf: ")
        print("longest ping answer (ms) of the first drag:", pings(report)[2][0])


run([stalled_and_huge_sources_neither_stall_the_island_nor_end_its_drops,
     the_first_drag_opens_the_shelf_while_the_island_answers])
