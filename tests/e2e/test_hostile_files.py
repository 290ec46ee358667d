"""Files in the configuration folder that a hostile or broken setup leaves:
FIFOs in place of settings.json and native-shelf.json, a FIFO named as a
picture on the shelf, temporary files of writes that a kill interrupted (of
every file the program writes whole: the token file's may hold a refresh
token).
The program starts, runs and ends as always, and says what was wrong."""
import json
import os
import signal
import time

from lumox_harness import Session, run

OLD = time.time() - 3600  # an hour ago: left behind by a run that was killed


def config_folder(session):
    folder = os.path.join(session.config_home, "LumoxVedudo")
    os.makedirs(folder, exist_ok=True)
    return folder


def put(path, text, mtime=None):
    with open(path, "w") as f:
        f.write(text)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


def fifos_in_place_of_both_files():
    with Session() as s:
        folder = config_folder(s)
        os.mkfifo(os.path.join(folder, "settings.json"))
        os.mkfifo(os.path.join(folder, "native-shelf.json"))
        stale = [".settings.json.tmp-Ab3dE9", ".settings.json.q8ZkP1", ".native-shelf.json.tmp-77abQz",
                 ".google_calendar.json.tmp-Gc4Tk9"]
        kept = [".settings.json.tmp-Yz12Wx",  # written a moment ago: another instance's write
                ".settings.json.backup",      # the user's own file
                "notes.tmp-1-2"]              # not one of ours: no such target
        for name in stale:
            put(os.path.join(folder, name), "{}", OLD)
        put(os.path.join(folder, kept[0]), "{}")
        put(os.path.join(folder, kept[1]), "{}", OLD)
        put(os.path.join(folder, kept[2]), "x", OLD)

        lumox = s.start_lumox()
        s.wait_for_window("Lumox Pill", timeout=30)
        assert lumox.proc.poll() is None, lumox.stderr
        settings_path = os.path.join(folder, "settings.json")
        assert ("[SETTINGS-ERROR] Failed to read settings.json: it is not a regular file (%s); running with the "
                "default settings, the file is left untouched" % settings_path) in lumox.err_lines, lumox.stderr
        assert "[Shelf] native-shelf.json is not a regular file; the shelf starts empty" in lumox.err_lines, lumox.stderr
        left = sorted(os.listdir(folder))
        assert left == sorted(["settings.json", "native-shelf.json"] + kept), left


def fifo_named_as_a_picture_on_the_shelf():
    with Session() as s:
        folder = config_folder(s)
        trap = os.path.join(s.tmp, "trap.png")
        os.mkfifo(trap)
        item = {"id": "file://" + trap, "name": "trap.png", "path": trap, "size": 0, "is_image": True,
                "is_video": False}
        put(os.path.join(folder, "native-shelf.json"), json.dumps([item]))
        lumox = s.start_lumox()
        lumox.wait_for_line(r"^\[SETUP\] HWND")
        s.wait_for_window("Lumox Pill")
        # The first calendar poll comes 3 s after start: by then the main tick
        # has built the shelf rows a few times. A tick that opened the FIFO
        # would never return, and the program would no longer end on SIGTERM.
        lumox.wait_for_line(r"^\[CALENDAR-BG\] Calendar events polled", timeout=30)
        lumox.proc.send_signal(signal.SIGTERM)
        assert lumox.proc.wait(10) == 0, lumox.stderr


run([fifos_in_place_of_both_files, fifo_named_as_a_picture_on_the_shelf])
