"""Real Wayland sessions for end-to-end cases, started by the case: sway 1.7
headless (run as an unprivileged user: it refuses root) and KWin 5.27 with
its virtual back end, each with XWayland, its own runtime folder, a private
session bus whose activated services (the desktop portal and its back ends)
see the session, and lumox on XWayland as a user of that desktop starts it.

    with SwaySession() as s:
        lumox = s.start_lumox()
        s.windows()        # sway's view of the X11 windows
"""
import json
import os
import shutil
import subprocess
import tempfile
import time

from lumox_harness import BIN, Process, poll

NOBODY = 65534
AS_NOBODY = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
TOOLS = os.environ.get("LUMOX_TOOLS_DIR", "build/tests/tools")


def x11_socket_folder():
    """/tmp/.X11-unix as every X server wants it: root's, sticky, open to all.
    XWayland started as another user would make it its own, and KWin's then
    refuses it."""
    path = "/tmp/.X11-unix"
    os.makedirs(path, exist_ok=True)
    os.chown(path, 0, 0)
    os.chmod(path, 0o1777)


class _Session:
    user = None  # the uid everything of the desktop runs as; None: this one
    desktop = ""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="lumox-wayland-")
        os.chmod(self.tmp, 0o755)
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        self.home = os.path.join(self.tmp, "home")
        self.config_home = os.path.join(self.home, ".config")
        for d in (self.runtime_dir, self.home, self.config_home):
            os.makedirs(d, mode=0o700)
            if self.user is not None:
                os.chown(d, self.user, self.user)
        self.vars = {}  # what the compositor puts into its children's environment
        self.lumox = None
        self._children = []
        self.bus_pid = None

    def prefix(self):
        return AS_NOBODY if self.user is not None else []

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND", "DISPLAY", "SWAYSOCK", "I3SOCK"))}
        env.update({
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": self.desktop,
            "LANG": "C.UTF-8",
            "LUMOX_UPDATE_URL": "http://127.0.0.1:9",
            "LUMOX_LYRICS_URL": "http://127.0.0.1:9",
        })
        if getattr(self, "bus_address", None):
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env.update(self.vars)
        env.update(extra)
        return env

    def spawn(self, argv, **extra_env):
        p = subprocess.Popen(self.prefix() + argv, env=self.env(**extra_env), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self._children.append(p)
        return p

    def run(self, argv, timeout=20, **extra_env):
        return subprocess.run(self.prefix() + argv, env=self.env(**extra_env), capture_output=True, text=True,
                              timeout=timeout)

    def start_bus(self):
        out = subprocess.run(self.prefix() + ["dbus-daemon", "--session", "--fork", "--print-address=1",
                                              "--print-pid=1", "--nopidfile"],
                             capture_output=True, text=True, check=True, env=self.env()).stdout.split()
        self.bus_address, self.bus_pid = out[0], int(out[1])

    def tell_the_bus(self):
        """The services the bus starts from now on see the desktop."""
        names = [f"{k}={v}" for k, v in self.env().items()
                 if k in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                          "XDG_RUNTIME_DIR", "HOME")]
        self.run(["dbus-update-activation-environment"] + names).check_returncode()

    def start_lumox(self, **extra_env):
        self.lumox = Process(self.prefix() + [os.path.abspath(BIN)], self.env(**extra_env))
        return self.lumox

    def lumox_command(self, *args):
        """lumox run again with a command for the running copy: (exit code, stderr)."""
        done = self.run([os.path.abspath(BIN), *args])
        return done.returncode, done.stderr.strip()

    def write_settings(self, data):
        folder = os.path.join(self.config_home, "LumoxVedudo")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "settings.json")
        with open(path, "w") as f:
            json.dump(data, f)
        if self.user is not None:
            os.chown(folder, self.user, self.user)
            os.chown(path, self.user, self.user)

    def captures(self):
        folder = os.path.join(self.home, "Pictures", "Lumox Captures")
        return sorted(os.path.join(folder, n) for n in os.listdir(folder)) if os.path.isdir(folder) else []

    def wait_for_environment(self, path, names, what, timeout=30):
        """Reads the environment a child of the compositor wrote to path."""
        def read():
            try:
                with open(path) as f:
                    pairs = [l.rstrip("\n").split("=", 1) for l in f if "=" in l]
                return {k: v for k, v in pairs if k in names}
            except OSError:
                return {}
        self.vars.update(poll(read, lambda found: len(found) == len(names), what, timeout=timeout))

    def __exit__(self, *exc):
        if self.lumox:
            self.lumox.stop()
        for p in reversed(self._children):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, 15)
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, 9)
                    p.wait()
                except OSError:
                    pass
        if self.bus_pid:
            try:
                os.kill(self.bus_pid, 15)
            except OSError:
                pass
        # The document portal, started through the desktop portal, mounts its
        # file system in the runtime folder; gone with its peers, the mount
        # answers every look with an error, so it is taken away first.
        with open("/proc/self/mounts") as f:
            mounts = [line.split()[1] for line in f if line.split()[1].startswith(self.tmp)]
        for mount in mounts:
            subprocess.run(["umount", "-l", mount], capture_output=True)
        try:
            shutil.rmtree(self.tmp, ignore_errors=True)
        except OSError:
            pass
        return False


class SwaySession(_Session):
    """sway headless at 1920x1080 with no input devices; Alt+Space is bound
    to `lumox --toggle` in its configuration, as a user of sway binds it."""
    user = NOBODY
    desktop = "sway"

    def __enter__(self):
        x11_socket_folder()
        self.start_bus()
        # The Screenshot portal of wlroots hands its pictures over PipeWire.
        self.spawn(["pipewire"])
        config = os.path.join(self.tmp, "sway.config")
        written = os.path.join(self.runtime_dir, "sway.env")
        with open(config, "w") as f:
            f.write("xwayland enable\n"
                    "output HEADLESS-1 resolution 1920x1080 position 0 0\n"
                    f"bindsym Mod1+space exec {os.path.abspath(BIN)} --toggle\n"
                    f"exec env > {written}\n")
        os.chmod(config, 0o644)
        self.spawn(["sway", "-c", config], WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman")
        self.wait_for_environment(written, ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"), "sway did not start")
        self.tell_the_bus()
        return self

    def swaymsg(self, *args):
        done = self.run(["swaymsg", "-r", *args])
        done.check_returncode()
        return json.loads(done.stdout)

    def windows(self):
        """{title: {x11 id, rect (x, y, w, h), floating, focused, sticky}} of the X11 windows."""
        found = {}

        def walk(node, floating):
            if node.get("window"):
                r = node["rect"]
                found[node.get("name")] = {"id": node["window"], "rect": (r["x"], r["y"], r["width"], r["height"]),
                                           "floating": floating, "focused": node.get("focused", False),
                                           "sticky": node.get("sticky", False)}
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        walk(self.swaymsg("-t", "get_tree"), False)
        return found

    def pointer(self):
        return VirtualPointer(self)

    def press(self, *wtype_args):
        """Keys through a virtual keyboard, as the compositor gets them."""
        self.run(["wtype", *wtype_args]).check_returncode()


class VirtualPointer:
    """A pointer device in the sway session, moved in layout pixels."""

    def __init__(self, session):
        self.proc = subprocess.Popen(session.prefix() + [os.path.join(TOOLS, "lumox_wl_pointer")],
                                     env=session.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     start_new_session=True)
        session._children.append(self.proc)
        assert self.proc.stdout.readline().strip() == "READY", "no virtual pointer"

    def move(self, x, y):
        self.proc.stdin.write(f"{x} {y}\n")
        self.proc.stdin.flush()
        assert self.proc.stdout.readline().strip() == "OK"


class KwinSession(_Session):
    """KWin on Wayland (its virtual back end, 1920x1080) with XWayland, as a
    Plasma session's compositor: it holds KDE's global shortcut service."""
    desktop = "KDE"

    def __enter__(self):
        x11_socket_folder()
        self.start_bus()
        # A plain copy: the installed one's file capability makes exec fail in
        # a container; KWin takes its own platform plugin only under its name.
        folder = os.path.join(self.tmp, "bin")
        os.makedirs(folder)
        kwin = os.path.join(folder, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), kwin)
        written = os.path.join(self.runtime_dir, "kwin.env")
        # KWin starts the programs it is given once XWayland runs.
        tell = os.path.join(folder, "tell-env")
        with open(tell, "w") as f:
            f.write(f"#!/bin/sh\nenv > {written}\n")
        os.chmod(tell, 0o755)
        self.spawn([kwin, "--virtual", "--xwayland", "--width", "1920", "--height", "1080", "--socket",
                    "wayland-lumox", tell])
        self.wait_for_environment(written, ("DISPLAY", "WAYLAND_DISPLAY"), "KWin did not start")
        poll(lambda: self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                               "org.freedesktop.DBus.NameHasOwner", "string:org.kde.kglobalaccel"]).stdout,
             lambda out: "true" in out, "KWin holds no global shortcut service")
        self.tell_the_bus()
        return self

    def kglobalaccel(self, path, method, *args):
        """A call of KDE's shortcut service, answered as dbus-send prints it."""
        interface = "org.kde.KGlobalAccel" if path == "/kglobalaccel" else "org.kde.kglobalaccel.Component"
        done = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.kglobalaccel", path,
                         f"{interface}.{method}", *args])
        done.check_returncode()
        return done.stdout


def wait_for_expanded(lumox, expanded, since, timeout=10):
    lumox.wait_for_line_after(r"^\[TELEMETRY\].*is_expanded: " + ("true" if expanded else "false"), since,
                              timeout=timeout)


def now():
    return time.monotonic()
