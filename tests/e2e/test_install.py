"""`cmake --install` into a temporary prefix: exactly the program, its event
sounds, a valid desktop entry and a scalable icon land in the prefix's XDG
places, and the installed program, started from a folder without a source
tree, plays its sounds from the prefix."""
import configparser
import os
import re
import subprocess

from alert_fixtures import wait_for_first_tick
from lumox_harness import BUILD_DIR, SOURCE_DIR, Process, Session, run
from media_fixtures import accessibility_env, start_accessibility
from settings_fixtures import write_settings

SOUNDS = sorted(f for f in os.listdir(os.path.join(SOURCE_DIR, "ui", "assets", "sounds")) if f.endswith(".wav"))
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")


def installed_files(prefix):
    return sorted(os.path.relpath(os.path.join(folder, name), prefix)
                  for folder, _, names in os.walk(prefix) for name in names)


def install_into(prefix):
    out = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix], capture_output=True, text=True,
                         timeout=120)
    assert out.returncode == 0, out.stdout + out.stderr


def the_prefix_gets_the_program_sounds_entry_and_icon():
    with Session() as s:
        prefix = os.path.join(s.tmp, "prefix")
        install_into(prefix)
        assert installed_files(prefix) == sorted(
            ["bin/lumox", "share/applications/lumox.desktop", "share/icons/hicolor/scalable/apps/lumox.svg"]
            + ["share/lumox/sounds/" + f for f in SOUNDS]), installed_files(prefix)
        assert os.access(os.path.join(prefix, "bin", "lumox"), os.X_OK)

        entry_path = os.path.join(prefix, "share", "applications", "lumox.desktop")
        check = subprocess.run(["desktop-file-validate", entry_path], capture_output=True, text=True, timeout=30)
        assert check.returncode == 0 and check.stdout + check.stderr == "", check.stdout + check.stderr
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(entry_path)
        fields = entry["Desktop Entry"]
        assert fields["Name"] == "Lumox" and fields["Comment"], dict(fields)
        assert fields["Exec"] == "lumox" and fields["Icon"] == "lumox", dict(fields)
        assert "Utility" in fields["Categories"].split(";"), dict(fields)
        with open(os.path.join(prefix, "share/icons/hicolor/scalable/apps/lumox.svg")) as f:
            assert f.read().lstrip().startswith("<svg")


def the_installed_program_plays_its_sounds_from_the_prefix():
    with Session() as s:
        prefix = os.path.join(s.tmp, "prefix")
        install_into(prefix)
        write_settings(s, {"appearance": {"idle_pill_mode": "all"}})
        start_accessibility(s)
        # From the home folder: no ui/assets below it, none beside the program.
        here = os.getcwd()
        os.chdir(s.home)
        try:
            lumox = Process([os.path.join(prefix, "bin", "lumox")], s.env(**accessibility_env()))
        finally:
            os.chdir(here)
        s.lumox = lumox
        s.move_pointer(960, 700)
        wait_for_first_tick(s, lambda names: next((n for n in names if TIME.fullmatch(n)), None))
        s.xdotool("key", "Caps_Lock")
        line = lumox.wait_for_line(r"^\[SOUND\] ")
        sounds = os.path.join(prefix, "share", "lumox", "sounds")
        assert re.fullmatch(rf"\[SOUND\] PlaySoundW on path: {re.escape(sounds)}/\w+\.wav, result: \d+", line), line
        s.xdotool("key", "Caps_Lock")


if __name__ == "__main__":
    run([the_prefix_gets_the_program_sounds_entry_and_icon, the_installed_program_plays_its_sounds_from_the_prefix])
