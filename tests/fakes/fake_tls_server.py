#!/usr/bin/env python3
"""An HTTPS server on 127.0.0.1 with a certificate the test made.

    fake_tls_server.py CERT KEY BODY_FILE

Answers every GET with 200 and the bytes of BODY_FILE as application/json.
Binds a free port and prints it on one line once it listens; runs until it
is killed.
"""
import http.server
import ssl
import sys

CERT, KEY, BODY_FILE = sys.argv[1:4]

with open(BODY_FILE, "rb") as f:
    BODY = f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        self.wfile.write(BODY)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
