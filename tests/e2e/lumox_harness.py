"""End-to-end harness: runs the real lumox under its own Xvfb and private
D-Bus session bus with a temporary configuration folder.

    with Session() as s:
        s.start_lumox()
        win = s.wait_for_window("Lumox Pill")
        s.screenshot("island.png")

Each Session has its own display, so cases can run in parallel.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import traceback

BIN = os.environ.get("LUMOX_BIN", "build/lumox")
BUILD_DIR = os.environ.get("LUMOX_BUILD_DIR", "build")
SOURCE_DIR = os.environ.get("LUMOX_SOURCE_DIR", ".")
SCREEN = "1920x1080x24"

# A stopped wall clock for lumox (its timers run on the monotonic clock, which
# goes on): the clock's texts and hands stand still, so that what a case
# measures does not move when the minute turns.
STOPPED_CLOCK = {"LD_PRELOAD": "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1",
                 "FAKETIME": "2026-03-14 10:08:37", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


class Window:
    def __init__(self, wid, x, y, width, height, mapped):
        self.id, self.x, self.y, self.width, self.height, self.mapped = wid, x, y, width, height, mapped

    def __repr__(self):
        return f"Window({self.id}, {self.x},{self.y} {self.width}x{self.height}, mapped={self.mapped})"


class Process:
    """A child process whose standard output and error are collected."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        self.out_lines, self.err_lines = [], []
        # (time.monotonic() when it arrived, line) of each stdout line: lumox
        # flushes every line, so this is when it was written, give or take
        # the pipe.
        self.stamped_out = []
        self._threads = [threading.Thread(target=self._pump, args=(self.proc.stdout, self.out_lines,
                                                                   self.stamped_out), daemon=True),
                         threading.Thread(target=self._pump, args=(self.proc.stderr, self.err_lines), daemon=True)]
        for t in self._threads:
            t.start()

    @staticmethod
    def _pump(stream, lines, stamped=None):
        for raw in iter(stream.readline, b""):
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if stamped is not None:
                stamped.append((time.monotonic(), line))
            lines.append(line)

    @property
    def stdout(self):
        return "\n".join(self.out_lines)

    @property
    def stderr(self):
        return "\n".join(self.err_lines)

    def wait_for_line(self, pattern, timeout=10.0):
        """Waits until a stdout line matches the regular expression; returns it."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in list(self.out_lines):
                if rx.search(line):
                    return line
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        raise AssertionError(f"no stdout line matching {pattern!r}; stdout:\n{self.stdout}\nstderr:\n{self.stderr}")

    def wait_for_line_after(self, pattern, since, timeout=10.0):
        """Waits for a stdout line matching the regular expression that
        arrived after the monotonic time since; returns (arrival time, line)."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for at, line in list(self.stamped_out):
                if at > since and rx.search(line):
                    return at, line
            if self.proc.poll() is not None:
                break
            time.sleep(0.02)
        raise AssertionError(f"no stdout line matching {pattern!r} after {since}; stdout:\n{self.stdout}\n"
                             f"stderr:\n{self.stderr}")

    def stop(self, timeout=5.0):
        """SIGTERM, then SIGKILL; returns the exit code."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        for t in self._threads:
            t.join(1)
        return self.proc.returncode


# Window managers a case may run under, as a user's desktop has them: each
# gets the session's folders, so its settings start from its defaults.
I3_CONFIG = """# The defaults, less what needs a bar or a wizard.
font pango:DejaVu Sans 8
"""


def window_manager_argv(session, wm, compositor):
    if wm == "xfwm4":
        return ["xfwm4", "--compositor=" + ("on" if compositor else "off")]
    if wm == "openbox":
        return ["openbox", "--sm-disable"]
    if wm == "fluxbox":
        # Its defaults (written into the session's home on the first start)
        # with one of its own styles whose desktop is a gradient that fluxbox
        # draws itself: the default style's picture needs a setter that shows
        # an error window when it fails, and that window takes the focus.
        folder = os.path.join(session.home, ".fluxbox")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "init"), "w") as f:
            f.write("session.styleFile: /usr/share/fluxbox/styles/Operation\n")
        return ["fluxbox"]
    if wm == "i3":
        path = os.path.join(session.tmp, "i3.config")
        with open(path, "w") as f:
            f.write(I3_CONFIG)
        return ["i3", "-c", path]
    if wm == "mutter":
        return ["mutter", "--x11", "--replace"]
    if wm in ("fvwm3", "awesome"):
        return [wm]  # their default set-ups
    if wm == "gnome-shell":
        # Its user session, with the tests' extension (tests/e2e/gnome_shell).
        return ["gnome-shell", "--x11", "--replace", "--mode=lumox-test"]
    raise ValueError(f"unknown window manager {wm!r}")


SERVICE_FOLDERS = ("/usr/share/dbus-1/services", "/usr/local/share/dbus-1/services")
LEFT_OUT_SERVICES = ("org.freedesktop.portal.", "org.freedesktop.impl.portal.")


GNOME_SHELL_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_shell")

SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def session_bus_config(folder):
    """A session bus configuration in folder whose activatable services are
    the machine's less its desktop portals; returns its path."""
    services = os.path.join(folder, "bus-services")
    os.makedirs(services, exist_ok=True)
    for source in SERVICE_FOLDERS:
        for name in (os.listdir(source) if os.path.isdir(source) else []):
            if name.endswith(".service") and not name.startswith(LEFT_OUT_SERVICES):
                target = os.path.join(services, name)
                if not os.path.exists(target):
                    os.symlink(os.path.join(source, name), target)
    path = os.path.join(folder, "session-bus.conf")
    with open(path, "w") as f:
        f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
    return path


# Xorg's dummy driver: one screen wide enough for the monitors, no input
# devices of its own (XTEST's serve xdotool), the server's keyboard map.
XORG_DUMMY_CONFIG = """Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam {video_ram}
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline {modeline}
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth {depth}
  SubSection "Display"
    Depth {depth}
    Virtual {virtual} {height}
    Modes "{width}x{height}"
  EndSubSection
EndSection
"""
MODELINES = {(1920, 1080): '"1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync'}


class Session:
    def __init__(self, screen=SCREEN, compositor=False, wm=None, monitors=1):
        """wm: "xfwm4", "openbox", "fluxbox", "i3", "mutter", "fvwm3" or "awesome" to run under that window manager;
        with xfwm4, compositor switches its own compositor on, otherwise it
        starts xcompmgr. monitors: more than one runs Xorg's dummy driver
        instead of Xvfb (whose RandR shows one monitor whatever it is told),
        with that many RandR monitors of the screen's size side by side, the
        left one primary; screen then names the whole root."""
        self.screen = screen
        self.monitors = monitors
        self.compositor = compositor
        self.wm = wm
        self.tmp = tempfile.mkdtemp(prefix="lumox-e2e-")
        self.config_home = os.path.join(self.tmp, "config")
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        self.home = os.path.join(self.tmp, "home")
        for d in (self.config_home, self.runtime_dir, self.home):
            os.makedirs(d, mode=0o700)
        self.display = None
        self.lumox = None
        self._children = []

    # --- set-up -----------------------------------------------------------
    def __enter__(self):
        if self.monitors > 1:
            self._start_xorg_dummy()
        else:
            self._start_xvfb()
        self._start_bus()
        if self.wm:
            self.start_window_manager()
        if self.compositor and self.wm != "xfwm4" and shutil.which("xcompmgr"):
            self.xcompmgr = self._spawn(["xcompmgr", "-n"])
        return self

    def start_window_manager(self):
        """Starts the window manager and waits until it manages the screen
        (it names itself on the root window)."""
        if self.wm == "gnome-shell":
            self._start_gnome_shell()
            return
        self.wm_process = self._spawn(window_manager_argv(self, self.wm, self.compositor))
        poll(lambda: self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), lambda out: "window id" in out,
             f"{self.wm} did not start", timeout=20)

    def _start_gnome_shell(self):
        """GNOME Shell on a system bus of its own, its session mode and the
        tests' extension found first among the data folders; waits until the
        extension says the shell has started. The extension writes each
        notification to self.notes_file."""
        path = os.path.join(self.tmp, "system-bus.conf")
        with open(path, "w") as f:
            f.write(SYSTEM_BUS_CONFIG)
        self.system_bus_address = self._start_dbus(path)[0]
        data = os.path.join(self.tmp, "gnome-shell-data")
        shell = os.path.join(data, "gnome-shell")
        os.makedirs(os.path.join(shell, "extensions"))
        shutil.copytree(os.path.join(GNOME_SHELL_DATA, "modes"), os.path.join(shell, "modes"))
        for name in os.listdir(GNOME_SHELL_DATA):
            if "@" in name:
                shutil.copytree(os.path.join(GNOME_SHELL_DATA, name), os.path.join(shell, "extensions", name))
        self.notes_file = os.path.join(self.tmp, "gnome-shell-notes.txt")
        env = self.env(XDG_DATA_DIRS=f"{data}:/usr/local/share:/usr/share",
                       XDG_DATA_HOME=os.path.join(self.tmp, "data"), LUMOX_NOTES_FILE=self.notes_file)
        self.wm_process = subprocess.Popen(window_manager_argv(self, self.wm, self.compositor), env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                           stdin=subprocess.DEVNULL)
        self._children.append(self.wm_process)
        poll(self.notes, lambda notes: "READY" in notes, "GNOME Shell did not start", timeout=40)

    def notes(self):
        """The lines GNOME Shell's test extension wrote so far."""
        try:
            with open(self.notes_file, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def __exit__(self, *exc):
        if self.lumox:
            self.lumox.stop()
        for p in reversed(self._children):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def _spawn(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, **kw)
        self._children.append(p)
        return p

    def _start_xvfb(self):
        self._start_x_server(["Xvfb", "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"])

    def _start_xorg_dummy(self):
        """Xorg on its dummy driver (as root, beside any console: it takes no
        input devices and no VT switch), then its outputs side by side."""
        width, height, depth = (int(v) for v in self.screen.split("x"))
        path = os.path.join(self.tmp, "xorg.conf")
        with open(path, "w") as f:
            f.write(XORG_DUMMY_CONFIG.format(width=width, height=height, depth=depth, virtual=width * self.monitors,
                                             video_ram=width * self.monitors * height * 4 // 1024 + 4096,
                                             modeline=MODELINES[(width, height)]))
        self._start_x_server(["Xorg", "-config", path, "-logfile", os.path.join(self.tmp, "xorg.log"),
                              "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"])
        mode = f"{width}x{height}"
        for n in range(1, self.monitors):
            self.x("xrandr", "--addmode", f"DUMMY{n}", mode)
            self.x("xrandr", "--output", f"DUMMY{n}", "--mode", mode, "--right-of", f"DUMMY{n - 1}")
        self.x("xrandr", "--output", "DUMMY0", "--primary")
        out = self.x("xrandr", "--listmonitors")
        assert out.startswith(f"Monitors: {self.monitors}\n"), out
        self.screen = f"{width * self.monitors}x{height}x{depth}"

    def _start_x_server(self, argv):
        r, w = os.pipe()
        p = subprocess.Popen(argv + ["-displayfd", str(w)], pass_fds=(w,), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        os.close(w)
        self._children.append(p)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                ch = f.read(1)
                if not ch:
                    raise RuntimeError(f"{argv[0]} did not start")
                number += ch
        self.display = ":" + number.decode().strip()

    def _start_bus(self):
        # The bus starts its activated services (the accessibility bus among
        # them) with its own environment: the session's, so their sockets land
        # in this session's folders and parallel sessions do not share them.
        # The machine's desktop portals are left out: a case that wants one
        # starts its own (the real ones are the Wayland sessions' cases).
        self.bus_address, self._bus_pid = self._start_dbus(session_bus_config(self.tmp))

    def _start_dbus(self, config):
        """A bus daemon on the configuration, ended with the session; returns its address and process id."""
        out = subprocess.run(["dbus-daemon", "--config-file=" + config, "--fork", "--print-address=1", "--print-pid=1",
                              "--nopidfile"], capture_output=True, text=True, check=True, env=self.env()).stdout.split()
        address, pid = out[0], int(out[1])

        class _Bus:
            def __init__(self, pid):
                self.pid = pid

            def poll(self):
                try:
                    os.kill(self.pid, 0)
                    return None
                except OSError:
                    return 0

            def terminate(self):
                try:
                    os.kill(self.pid, signal.SIGTERM)
                except OSError:
                    pass

            def wait(self, timeout=None):
                return 0

            kill = terminate

        self._children.append(_Bus(pid))
        return address, pid

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND"))}
        env.update({
            "DISPLAY": self.display or "",
            "DBUS_SESSION_BUS_ADDRESS": getattr(self, "bus_address", ""),
            **({"DBUS_SYSTEM_BUS_ADDRESS": self.system_bus_address} if hasattr(self, "system_bus_address") else {}),
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "HOME": self.home,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            # The periodic update check and the lyrics lookup must not reach
            # the network from a test: port 9 on the loopback answers nothing.
            "LUMOX_UPDATE_URL": "http://127.0.0.1:9",
            "LUMOX_LYRICS_URL": "http://127.0.0.1:9",
        })
        env.update(extra)
        return env

    # --- the program --------------------------------------------------------
    def start_lumox(self, **extra_env):
        self.lumox = Process([os.path.abspath(BIN)], self.env(**extra_env))
        return self.lumox

    def stop_lumox(self):
        code = self.lumox.stop()
        return code

    # --- X11 queries and input ---------------------------------------------
    def x(self, *argv, check=True):
        return subprocess.run(list(argv), env=self.env(), capture_output=True, text=True, check=check).stdout

    def find_window(self, title):
        out = self.x("xwininfo", "-name", title, check=False)
        if "geometry" not in out and "Absolute upper-left X" not in out:
            return None
        def field(name):
            m = re.search(rf"{name}:\s+(-?\d+)", out)
            return int(m.group(1)) if m else None
        wid = re.search(r"Window id: (0x[0-9a-f]+)", out).group(1)
        mapped = "IsViewable" in out
        return Window(wid, field("Absolute upper-left X"), field("Absolute upper-left Y"),
                      field("Width"), field("Height"), mapped)

    def wait_for_window(self, title, timeout=15.0, mapped=True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            w = self.find_window(title)
            if w and (w.mapped or not mapped):
                return w
            if self.lumox and self.lumox.proc.poll() is not None:
                break
            time.sleep(0.1)
        raise AssertionError(f"window {title!r} did not appear; stdout:\n"
                             f"{self.lumox.stdout if self.lumox else ''}\nstderr:\n"
                             f"{self.lumox.stderr if self.lumox else ''}")

    def xdotool(self, *args):
        return self.x("xdotool", *[str(a) for a in args])

    def move_pointer(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "click", button)

    def screenshot(self, name):
        """Saves the whole screen as BUILD_DIR/e2e-screenshots/name and returns the path."""
        folder = os.path.join(BUILD_DIR, "e2e-screenshots")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        self.x("import", "-window", "root", path)
        return path

    def pixel(self, path, x, y):
        """The (r, g, b) of one pixel of a screenshot."""
        out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                              f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                             capture_output=True, text=True, check=True).stdout
        return tuple(int(v) for v in out.split(","))


def poll(read, check, what, timeout=10.0, pause=0.1, detail=None):
    """Reads until check(value) holds and returns that value; on time-out
    fails with what, the last value read and detail() (e.g. the program's
    output)."""
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        value = read()
        if check(value):
            return value
        time.sleep(pause)
    raise AssertionError(f"{what}; last read: {value}" + (f"\n{detail()}" if detail else ""))


def run(cases):
    """Runs the test functions in order; prints one line each and a summary."""
    failed = 0
    for case in cases:
        try:
            case()
            print(f"PASS {case.__name__}", flush=True)
        except Exception as e:  # noqa: BLE001 - report every failure
            failed += 1
            print(f"FAIL {case.__name__}: {e}", flush=True)
            traceback.print_exc()
    print(f"{len(cases) - failed} passed, {failed} failed", flush=True)
    raise SystemExit(1 if failed else 0)
