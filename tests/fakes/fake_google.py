#!/usr/bin/env python3
"""Google's sign-in, token, user-info and Calendar endpoints on 127.0.0.1,
for one account, as far as Lumox uses them.

    fake_google.py [CLIENT_ID CLIENT_SECRET]

Binds a free port, prints "READY <port>" once it listens, then one
"<METHOD> <target>" line per request; runs until it is killed.

- GET /o/oauth2/v2/auth: checks the request (client id, loopback redirect,
  response_type=code, S256 challenge) and answers 302 to the redirect with a
  fresh code and the request's state, or with error=access_denied while
  "deny" is set.
- POST /token: the authorization_code grant (the code once, the verifier
  must match the challenge, the same redirect, the client secret) and the
  refresh_token grant (400 invalid_grant once the grant is revoked).
- GET /v1/userinfo, /calendar/v3/users/me/calendarList (two pages),
  /calendar/v3/calendars/<id>/events: bearer token required (401 otherwise).

POST /_control with a JSON object changes the behaviour; keys:
  deny (bool), revoke (bool: the refresh token stops working),
  expire_access (bool: every access token handed out so far stops working),
  token, userinfo, list, events: one of "ok", "malformed", "500", "huge",
    "slow", "no_refresh" (token only), "repeat_token" (list only),
    "empty" (list only), "401_once" (events only);
  calendars: [{id, summary, primary}], calendar_events: {calendar id: [items]},
  expires_in: the lifetime the token replies give (any JSON value).
GET /_log answers the request lines so far as a JSON list.
"""
import base64
import hashlib
import http.server
import json
import secrets
import sys
import threading
import time
import urllib.parse
from datetime import datetime, timedelta, timezone

CLIENT_ID = sys.argv[1] if len(sys.argv) > 1 else "lumox-test-client"
CLIENT_SECRET = sys.argv[2] if len(sys.argv) > 2 else "lumox-test-secret"
EMAIL = "ada@example.com"

LOCK = threading.Lock()
PRINT = threading.Lock()


def iso(d):
    return d.strftime("%Y-%m-%dT%H:%M:%SZ")


NOW = datetime.now(timezone.utc).replace(microsecond=0)
STATE = {
    "deny": False, "revoked": False,
    "token": "ok", "userinfo": "ok", "list": "ok", "events": "ok",
    "expires_in": 3599,
    "codes": {},            # code -> (challenge, redirect)
    "refresh": None,        # the refresh token handed out
    "access": set(),        # access tokens that work
    "requests": [],
    "calendars": [
        {"id": EMAIL, "summary": "Ada", "primary": True},
        {"id": "work@group.calendar.example", "summary": "Work"},
        {"id": "holidays@group.calendar.example", "summary": "Holidays"},
    ],
    "calendar_events": {
        "primary": [{"summary": "Team standup", "start": {"dateTime": iso(NOW + timedelta(hours=2))}}],
        "work@group.calendar.example": [
            {"summary": "Quarterly review", "start": {"dateTime": iso(NOW + timedelta(hours=3))}}],
        "holidays@group.calendar.example": [
            {"summary": "Founders Day", "start": {"date": (NOW + timedelta(days=1)).strftime("%Y-%m-%d")}}],
    },
}


def say(line):
    with PRINT:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def challenge_of(verifier):
    digest = hashlib.sha256(verifier.encode()).digest()
    return base64.urlsafe_b64encode(digest).decode().rstrip("=")


def new_access():
    token = "ya29." + secrets.token_urlsafe(12)
    STATE["access"].add(token)
    return token


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def record(self):
        line = f"{self.command} {self.path}"
        with LOCK:
            STATE["requests"].append(line)
        say(line)

    def do_GET(self):  # noqa: N802 - the server's own name
        self.record()
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path == "/_log":
            with LOCK:
                return self.answer(200, list(STATE["requests"]))
        if url.path == "/o/oauth2/v2/auth":
            return self.authorize(query)
        if not self.authorised():
            return self.answer(401, {"error": {"code": 401, "message": "Invalid Credentials"}})
        if url.path == "/v1/userinfo":
            return self.reply_in_mode("userinfo", {"sub": "1", "email": EMAIL, "email_verified": True})
        if url.path == "/calendar/v3/users/me/calendarList":
            return self.calendar_list(query)
        prefix, suffix = "/calendar/v3/calendars/", "/events"
        if url.path.startswith(prefix) and url.path.endswith(suffix):
            calendar = urllib.parse.unquote(url.path[len(prefix):-len(suffix)])
            return self.events(calendar, query)
        self.answer(404, {"error": "not found"})

    def do_POST(self):  # noqa: N802
        self.record()
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode()
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/_control":
            change = json.loads(body)
            with LOCK:
                for key, value in change.items():
                    if key == "revoke":
                        STATE["revoked"] = bool(value)
                    elif key == "expire_access":
                        STATE["access"].clear()
                    else:
                        STATE[key] = value
            return self.answer(200, {})
        if url.path == "/token":
            return self.token(dict(urllib.parse.parse_qsl(body, keep_blank_values=True)))
        self.answer(404, {})

    # --- endpoints ---------------------------------------------------------

    def authorize(self, q):
        redirect = q.get("redirect_uri", "")
        good = (q.get("client_id") == CLIENT_ID and redirect.startswith("http://127.0.0.1:")
                and q.get("response_type") == "code" and q.get("code_challenge_method") == "S256"
                and len(q.get("code_challenge", "")) == 43 and q.get("state"))
        if not good:
            return self.answer(400, {"error": "invalid_request"})
        if STATE["deny"]:
            target = redirect + "?" + urllib.parse.urlencode({"error": "access_denied", "state": q["state"]})
        else:
            code = "4/" + secrets.token_urlsafe(8)
            with LOCK:
                STATE["codes"][code] = (q["code_challenge"], redirect)
            target = redirect + "?" + urllib.parse.urlencode({"state": q["state"], "code": code, "scope": q["scope"]})
        self.send_response(302)
        self.send_header("Location", target)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def token(self, form):
        if form.get("client_id") != CLIENT_ID or form.get("client_secret") != CLIENT_SECRET:
            return self.answer(401, {"error": "invalid_client"})
        grant = form.get("grant_type")
        if grant == "authorization_code":
            with LOCK:
                issued = STATE["codes"].pop(form.get("code", ""), None)
            if (issued is None or challenge_of(form.get("code_verifier", "")) != issued[0]
                    or form.get("redirect_uri") != issued[1]):
                return self.answer(400, {"error": "invalid_grant"})
            with LOCK:
                STATE["refresh"] = "1//" + secrets.token_urlsafe(12)
                STATE["revoked"] = False
                reply = {"access_token": new_access(), "expires_in": STATE["expires_in"], "token_type": "Bearer",
                         "refresh_token": STATE["refresh"]}
            if STATE["token"] == "no_refresh":
                del reply["refresh_token"]
            return self.reply_in_mode("token", reply)
        if grant == "refresh_token":
            with LOCK:
                if STATE["revoked"] or form.get("refresh_token") != STATE["refresh"]:
                    return self.answer(400, {"error": "invalid_grant",
                                             "error_description": "Token has been expired or revoked."})
                reply = {"access_token": new_access(), "expires_in": STATE["expires_in"], "token_type": "Bearer"}
            return self.answer(200, reply)
        self.answer(400, {"error": "unsupported_grant_type"})

    def calendar_list(self, q):
        mode = STATE["list"]
        with LOCK:
            calendars = list(STATE["calendars"])
        if mode == "empty":
            return self.answer(200, {"kind": "calendar#calendarList", "items": []})
        if mode == "repeat_token":
            return self.answer(200, {"items": calendars[:1], "nextPageToken": "again"})
        if "pageToken" not in q:
            page = {"items": calendars[:2], "nextPageToken": "page 2/2"}
        elif q["pageToken"] == "page 2/2":
            page = {"items": calendars[2:]}
        else:
            return self.answer(400, {"error": "bad page token"})
        self.reply_in_mode("list", page)

    def events(self, calendar, q):
        mode = STATE["events"]
        if mode == "401_once":
            with LOCK:
                STATE["events"] = "ok"
            return self.answer(401, {"error": {"code": 401}})
        if not q.get("timeMin") or not q.get("timeMax") or q.get("singleEvents") != "true":
            return self.answer(400, {"error": "missing window"})
        if q.get("eventTypes") == "birthday":
            items = [{"summary": "Grace's birthday", "start": {"date": (NOW + timedelta(days=2)).strftime("%Y-%m-%d")}}]
        else:
            with LOCK:
                if calendar == EMAIL:  # the primary calendar under its own id
                    calendar = "primary"
                if calendar not in STATE["calendar_events"] and calendar not in [c["id"] for c in STATE["calendars"]]:
                    return self.answer(404, {"error": {"code": 404, "message": "Not Found"}})
                items = STATE["calendar_events"].get(calendar, [])
        self.reply_in_mode("events", {"kind": "calendar#events", "items": items})

    # --- helpers -----------------------------------------------------------

    def authorised(self):
        header = self.headers.get("Authorization", "")
        with LOCK:
            return header.startswith("Bearer ") and header[len("Bearer "):] in STATE["access"]

    def reply_in_mode(self, what, value):
        mode = STATE[what]
        if mode == "malformed":
            return self.raw(200, b'{"items": [ {"id": ')
        if mode == "500":
            return self.answer(500, {"error": "backend error"})
        if mode == "huge":
            return self.raw(200, b'{"items": [' + b" " * (6 * 1024 * 1024) + b"]}")
        if mode == "slow":
            body = json.dumps(value).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            time.sleep(30)  # longer than any client waits
            return
        self.answer(200, value)

    def answer(self, status, value):
        self.raw(status, json.dumps(value).encode())

    def raw(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
say(f"READY {server.server_address[1]}")
server.serve_forever()
