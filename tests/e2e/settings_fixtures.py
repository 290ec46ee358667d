"""Shared by the settings window end-to-end cases: opening the window from
the island's settings cog, finding a shown text, writing and reading
settings.json, and a server on the loopback for the addresses settings name."""
import http.server
import json
import os
import threading
import time

from panels_fixtures import WINDOW_X, shown, wait_for


def island_icons(s):
    """(x, y) of the pictures in the expanded island's tab bar row."""
    return sorted((x, y) for role, _name, x, y in shown(s)
                  if role in ("image", "icon") and 0 <= y <= 70 and WINDOW_X <= x <= WINDOW_X + 744)


def poll(read, check, what, timeout, pause):
    """Reads until check(value) holds; returns that value."""
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        value = read()
        if check(value):
            return value
        time.sleep(pause)
    raise AssertionError(f"{what}; last read: {value}")


def wait_for_icons(s, check, what, timeout=20.0):
    return poll(lambda: island_icons(s), check, what, timeout, 0.3)


def open_settings(s, lumox):
    """Hovers the island open and clicks its settings cog (one of the last
    pictures of the tab bar row); returns the island's icons as they were
    and the settings window, shown on its Appearance page."""
    s.move_pointer(960, 15)
    before = wait_for_icons(s, lambda i: len(i) >= 6, "hovering opens the island with its tab bar")
    window = None
    for x, y in sorted(before, reverse=True)[:3]:
        s.click(x + 12, y + 12)
        try:
            window = s.wait_for_window("Lumox Settings", timeout=3)
            break
        except AssertionError:
            s.move_pointer(960, 15)
    assert window is not None, lumox.stdout[-3000:]
    wait_for(s, lambda t: "Appearance" in t and "General" in t and "v0.1.0" in t,
             "the window opens on the Appearance page with its sidebar", timeout=20)
    return before, window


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
