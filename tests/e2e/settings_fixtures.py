"""Shared by the settings window end-to-end cases: opening the window from
the island's settings cog, finding a shown text, writing and reading
settings.json, and a server on the loopback for the addresses settings name."""
import http.server
import json
import os
import threading

from lumox_harness import poll
from media_fixtures import accessibility_env, start_accessibility
from panels_fixtures import WINDOW_X, shown, wait_for


def island_icons(s):
    """(x, y) of the pictures in the expanded island's tab bar row."""
    return sorted((x, y) for role, _name, x, y in shown(s)
                  if role in ("image", "icon") and 0 <= y <= 70 and WINDOW_X <= x <= WINDOW_X + 744)


def wait_for_icons(s, check, what, timeout=20.0):
    """Waits until the tab bar's pictures pass check and stand where the
    last read found them (the island has finished opening: while it grows,
    a click at a picture's place lands beside it); returns them."""
    last = [None]

    def settled():
        icons = island_icons(s)
        still, last[0] = icons == last[0], icons
        return icons if still else None

    return poll(settled, lambda icons: icons is not None and check(icons), what, timeout, 0.3)


def settings_cog(s, timeout=20.0):
    """(x, y) of the settings button in the expanded island's tab bar row,
    once it stands still there (the island has finished opening)."""
    last = [None]

    def settled():
        found = [(x, y) for role, name, x, y in shown(s, buttons=True) if role == "push button"
                 and name == "Settings" and 0 <= y <= 70 and WINDOW_X <= x <= WINDOW_X + 744]
        still, last[0] = bool(found) and found == last[0], found
        return found[0] if still else None

    return poll(settled, lambda at: at is not None, "the island's settings button stands in its tab bar", timeout, 0.3)


def click_settings_cog(s, lumox):
    """Clicks the expanded island's settings cog and returns the settings
    window it opens (made on demand: on a busy machine it takes a while)."""
    x, y = settings_cog(s)
    s.click(x + 12, y + 12)
    try:
        return s.wait_for_window("Lumox Settings", timeout=30)
    except AssertionError as e:
        raise AssertionError(f"no settings window from the cog\n{lumox.stdout[-3000:]}") from e


def open_settings(s, lumox):
    """Hovers the island open and clicks its settings cog; returns the
    island's icons as they were and the settings window, shown on its
    Appearance page."""
    s.move_pointer(960, 15)
    before = wait_for_icons(s, lambda i: len(i) >= 6, "hovering opens the island with its tab bar")
    window = click_settings_cog(s, lumox)
    wait_for(s, lambda t: "Appearance" in t and "General" in t and "v0.1.0" in t,
             "the window opens on the Appearance page with its sidebar", timeout=20)
    return before, window


def start_with_settings_open(s, **env):
    """Starts lumox on the accessibility bus (with env) and opens its
    settings window; returns lumox, the pill's window, the island's icons
    and the settings window."""
    start_accessibility(s)
    lumox = s.start_lumox(**accessibility_env(), **env)
    lumox.wait_for_line(r"^\[SETUP\] HWND")
    pill = s.wait_for_window("Lumox Pill")
    icons, window = open_settings(s, lumox)
    return lumox, pill, icons, window


def sidebar_of(window):
    return type(window)(window.id, window.x, window.y, 240, window.height, True)


def positions_of(s, name, inside):
    """Every place the text `name` is shown inside the window `inside`."""
    return [(x, y) for role, text, x, y in shown(s)
            if role == "label" and text == name and inside.x <= x < inside.x + inside.width
            and inside.y <= y < inside.y + inside.height]


def position_of(s, name, inside):
    """Where the text `name` is shown inside the window `inside`."""
    found = positions_of(s, name, inside)
    if found:
        return found[0]
    raise AssertionError(f"{name!r} is not shown; shown: {[t for _r, t, _x, _y in shown(s)]}")


def open_page(s, window, entry, marker):
    """Clicks a sidebar entry and waits for a text of its page."""
    x, y = position_of(s, entry, sidebar_of(window))
    s.click(x + 10, y + 8)
    wait_for(s, lambda t: marker in t, f"the {entry} entry shows its page ({marker})")


def settings_path(s):
    return os.path.join(s.config_home, "LumoxVedudo", "settings.json")


def write_settings(s, document):
    """settings.json of the session, written before lumox starts; returns its path."""
    path = settings_path(s)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f)
    return path


def shelve(s, name):
    """A small file of the session's home folder as the only item of the
    shelf, written before lumox starts; returns the shelf file's path."""
    path = os.path.join(s.home, name)
    with open(path, "w") as f:
        f.write("notes\n")
    folder = os.path.join(s.config_home, "LumoxVedudo")
    os.makedirs(folder, exist_ok=True)
    shelf = os.path.join(folder, "native-shelf.json")
    with open(shelf, "w") as f:
        json.dump([{"id": path, "name": name, "path": path, "size": 6, "is_image": False, "is_video": False}], f)
    return shelf


def settings_file(s):
    try:
        with open(settings_path(s)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def wait_for_file(s, check, what, timeout=10.0):
    return poll(lambda: settings_file(s), check, what + " (settings.json)", timeout, 0.1)


def switch_of(window, row_y):
    """The centre of the switch of the row whose label is at row_y: 30 px in
    from the page's right edge (the page is 56 px narrower than its area)."""
    return window.x + 240 + 28 + (window.width - 240 - 56) - 30 - 20, row_y + 12


class LoopbackServer:
    """Serves `body` (bytes or text) as `content_type` at `path` on 127.0.0.1,
    404 elsewhere; `url` is its address. The body can be changed between
    requests; `requests` counts them."""

    def __init__(self, content_type, body, path="/"):
        self.content_type = content_type
        self.body = body
        self.path = path
        self.requests = 0
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):  # noqa: N802 - the server's own name
                server.requests += 1
                body = server.body.encode() if isinstance(server.body, str) else server.body
                self.send_response(200 if self.path == server.path else 404)
                self.send_header("Content-Type", server.content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.base = f"http://127.0.0.1:{self.server.server_port}"
        self.url = self.base + path
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
