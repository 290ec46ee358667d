#!/usr/bin/env python3
"""A lyrics service on 127.0.0.1 that knows the lyrics of one track.

    fake_lyrics_service.py TITLE ARTIST LRC_FILE

GET /api/get?track_name=TITLE&artist_name=ARTIST answers the track's record
(its syncedLyrics from LRC_FILE); any other exact match is a 404;
/api/search answers [] unless the query holds the title. Binds a free port
and prints "READY <port>" once it listens, then one "GET <target>" line per
request; runs until it is killed.
"""
import http.server
import json
import sys
import threading
import urllib.parse

TITLE, ARTIST, LRC_FILE = sys.argv[1:4]

with open(LRC_FILE, encoding="utf-8") as f:
    RECORD = {"id": 1, "trackName": TITLE, "artistName": ARTIST, "albumName": None, "duration": 120,
              "instrumental": False, "plainLyrics": None, "syncedLyrics": f.read()}


PRINT = threading.Lock()


def say(line):
    with PRINT:  # requests are served on threads of their own
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        say("GET " + self.path)
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/api/get":
            found = query.get("track_name") == [TITLE] and query.get("artist_name") == [ARTIST]
            self.answer(200 if found else 404, RECORD if found else {"code": 404, "name": "TrackNotFound"})
        elif url.path == "/api/search":
            self.answer(200, [RECORD] if TITLE in query.get("q", [""])[0] else [])
        else:
            self.answer(404, {})

    def answer(self, status, value):
        body = json.dumps(value).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
say(f"READY {server.server_address[1]}")
server.serve_forever()
