"""The quick-screenshot action writes a PNG of the whole first screen into the
captures folder, named after the local time; it takes nothing while capture
is switched off."""
import os
import re
import subprocess

from lumox_harness import Session, run
from settings_fixtures import write_settings

TOOL = os.path.join(os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools"), "lumox_capture_trigger")
NAME = re.compile(r"^Lumox Screenshot (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)( \((\d+)\))?\.png$")
MARK = "#2a7fd4"


def trigger(s, *args):
    out = subprocess.run([TOOL, *[str(a) for a in args]], env=s.env(), capture_output=True, text=True,
                         timeout=60)
    assert out.returncode == 0, out.stderr
    return [line for line in out.stdout.splitlines() if line]


def identify(s, path):
    return s.x("identify", "-format", "%m %wx%h", path).strip()


def captures_in_pictures_with_the_screen_on_them():
    with Session() as s:
        lines = trigger(s, 2, MARK, 100, 120, 300, 200)
        assert len(lines) == 2 and all(l.startswith("saved: ") for l in lines), lines
        files = [l[len("saved: "):] for l in lines]
        folder = os.path.join(s.home, "Pictures", "Lumox Captures")
        assert sorted(os.listdir(folder)) == sorted(os.path.basename(f) for f in files), os.listdir(folder)
        first, second = (NAME.match(os.path.basename(f)) for f in files)
        assert first and second, files
        assert first.group(2) is None, files
        if first.group(1) == second.group(1):
            assert second.group(3) == "2", "a second capture in the same second keeps the first"
        for path in files:
            assert os.path.dirname(path) == folder, path
            assert identify(s, path) == "PNG 1920x1080", identify(s, path)
            # The marker window is in the picture, where it stands on the screen.
            assert s.pixel(path, 250, 220) == (0x2a, 0x7f, 0xd4), s.pixel(path, 250, 220)
            assert s.pixel(path, 50, 50) != (0x2a, 0x7f, 0xd4)


def capture_folder_from_the_settings():
    with Session() as s:
        target = os.path.join(s.tmp, "shots", "deep er")
        write_settings(s, {"capture": {"save_screenshots_to": "  " + target + "  "}})
        lines = trigger(s)
        assert len(lines) == 1 and lines[0].startswith("saved: " + target + "/"), lines
        assert identify(s, lines[0][len("saved: "):]) == "PNG 1920x1080"
        assert not os.path.exists(os.path.join(s.home, "Pictures"))


def nothing_while_capture_is_off():
    with Session() as s:
        write_settings(s, {"capture": {"enabled": False}})
        assert trigger(s) == ["error: Capture Studio is disabled in settings."]
        assert not os.path.exists(os.path.join(s.home, "Pictures")), "no folder is made"


run([captures_in_pictures_with_the_screen_on_them, capture_folder_from_the_settings, nothing_while_capture_is_off])
