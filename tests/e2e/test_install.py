"""`cmake --install` into a temporary prefix: exactly the program, the modules
it loads on first use, its event sounds, a valid desktop entry and a
scalable icon land in the prefix's XDG places, and the installed program,
started from a folder without a source tree, plays its sounds from the prefix
with the prefix's sound module. Without its modules it runs on: its downloads
and sounds fail, and it says why once each."""
import configparser
import json
import os
import re
import socket
import subprocess
import time

from alert_fixtures import wait_for_first_tick
from lumox_harness import BUILD_DIR, SOURCE_DIR, Process, Session, run
from media_fixtures import accessibility_env, start_accessibility
from settings_fixtures import LoopbackServer, write_settings

MODULES = ["lumox_http.so", "lumox_sound.so"]
HELPERS = ["lumox-http"]  # the process the program runs its requests in
SOUNDS = sorted(f for f in os.listdir(os.path.join(SOURCE_DIR, "ui", "assets", "sounds")) if f.endswith(".wav"))
TIME = re.compile(r"\d{1,2}:\d{2}( [AP]M)?")


def module_folder():
    """Where the modules go below the prefix: the library folder of the
    build's configuration, then lumox."""
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt")) as f:
        libdir = re.search(r"^CMAKE_INSTALL_LIBDIR:PATH=(.*)$", f.read(), re.M).group(1)
    return os.path.join(libdir, "lumox")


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
            + [os.path.join(module_folder(), f) for f in MODULES + HELPERS]
            + ["share/lumox/sounds/" + f for f in SOUNDS]), installed_files(prefix)
        for program in [os.path.join("bin", "lumox")] + [os.path.join(module_folder(), f) for f in HELPERS]:
            assert os.access(os.path.join(prefix, program), os.X_OK), program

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


def start_installed(s, prefix, **env):
    """The installed program, from the home folder: no ui/assets below it,
    none beside the program. Returns it once its first tick has run."""
    write_settings(s, {"appearance": {"idle_pill_mode": "all"}})
    start_accessibility(s)
    here = os.getcwd()
    os.chdir(s.home)
    try:
        lumox = Process([os.path.join(prefix, "bin", "lumox")], s.env(**accessibility_env(), **env))
    finally:
        os.chdir(here)
    s.lumox = lumox
    s.move_pointer(960, 700)
    wait_for_first_tick(s, lambda names: next((n for n in names if TIME.fullmatch(n)), None))
    return lumox


def the_installed_program_plays_its_sounds_from_the_prefix():
    """The installed program plays its sounds with the prefix's sound module
    and checks for updates through the prefix's HTTP helper."""
    server = LoopbackServer("application/json", json.dumps({"version": "0.1.0", "channel": "stable",
                                                            "url": "https://lumox.app/download/0.1.0"}),
                            "/version.json")
    with Session() as s:
        prefix = os.path.join(s.tmp, "prefix")
        install_into(prefix)
        lumox = start_installed(s, prefix, LUMOX_UPDATE_URL=server.base)
        s.xdotool("key", "Caps_Lock")
        line = lumox.wait_for_line(r"^\[SOUND\] ")
        sounds = os.path.join(prefix, "share", "lumox", "sounds")
        assert re.fullmatch(rf"\[SOUND\] PlaySoundW on path: {re.escape(sounds)}/\w+\.wav, result: \d+", line), line
        s.xdotool("key", "Caps_Lock")
        # The players came from the prefix's module.
        assert not [l for l in lumox.err_lines if l.startswith("[SOUND-ERROR]")], lumox.stderr
        lumox.wait_for_line(r"^\[UPDATER\] App is up to date \(v0\.1\.0\)\.$", timeout=30)


def without_its_modules_it_runs_on_and_says_what_fails():
    """The modules removed from the installation: the pill shows, each sound
    and the update check fail with the reason (said once each on standard
    error), and the program runs on until it is ended."""
    with Session() as s:
        prefix = os.path.join(s.tmp, "prefix")
        install_into(prefix)
        modules = os.path.join(prefix, module_folder())
        for name in MODULES:
            os.remove(os.path.join(modules, name))
        with socket.socket() as probe:  # a port where nothing listens
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        lumox = start_installed(s, prefix, LUMOX_UPDATE_URL=f"http://127.0.0.1:{port}")
        sounds = os.path.join(prefix, "share", "lumox", "sounds")
        for key_press in range(2):
            since = time.monotonic()
            s.xdotool("key", "Caps_Lock")
            _, line = lumox.wait_for_line_after(r"^\[SOUND\] ", since)
            assert re.fullmatch(rf"\[SOUND\] PlaySoundW on path: {re.escape(sounds)}/\w+\.wav, result: 0", line), line
        folders = f"{os.path.join(prefix, 'bin')}, {modules}"
        line = lumox.wait_for_line(r"^\[UPDATER-ERROR\] Periodic update check failed: ", timeout=30)
        assert line == ("[UPDATER-ERROR] Periodic update check failed: the HTTP client could not be loaded: "
                        f"lumox_http.so was not found in {folders}"), line
        assert lumox.proc.poll() is None, lumox.stderr
        assert lumox.stop() == 0, lumox.stderr
        errors = sorted(l for l in lumox.err_lines if l.startswith(("[SOUND-ERROR]", "[HTTP-ERROR]")))
        assert errors == [
            f"[HTTP-ERROR] The HTTP client could not be loaded: lumox_http.so was not found in {folders}",
            f"[SOUND-ERROR] The sound players could not be loaded: lumox_sound.so was not found in {folders}",
        ], lumox.stderr


if __name__ == "__main__":
    run([the_prefix_gets_the_program_sounds_entry_and_icon, the_installed_program_plays_its_sounds_from_the_prefix,
         without_its_modules_it_runs_on_and_says_what_fails])
