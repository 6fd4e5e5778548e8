#!/usr/bin/env python3
"""A loopback web server for the end-to-end scenarios.

    update-server.py ROOT PORT_FILE LOG_FILE

Serves the files under ROOT on 127.0.0.1, on a free port that it writes to
PORT_FILE once it listens. Every request is appended to LOG_FILE as
"METHOD PATH STATUS". A file served beside a FILE.cut that holds a number N
is announced at its whole length, but only its first N bytes are sent before
the connection is closed: a download that breaks off.
"""
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse

CHUNK = 16 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    root = ""
    log_path = ""
    log_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def note(self, status):
        with self.log_lock, open(self.log_path, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path} {status}\n")

    def local_file(self):
        path = urllib.parse.urlsplit(self.path).path
        parts = [p for p in urllib.parse.unquote(path).split("/") if p not in ("", ".")]
        if ".." in parts:
            return None
        file = os.path.join(self.root, *parts)
        return file if os.path.isfile(file) else None

    def do_GET(self):
        file = self.local_file()
        if file is None:
            self.note(404)
            self.send_error(404)
            return
        with open(file, "rb") as f:
            body = f.read()
        cut = len(body)
        if os.path.isfile(file + ".cut"):
            with open(file + ".cut", encoding="utf-8") as f:
                cut = min(cut, int(f.read().strip() or 0))
        self.note(200 if cut == len(body) else "200-cut")
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        for start in range(0, cut, CHUNK):
            self.wfile.write(body[start:min(cut, start + CHUNK)])
        self.wfile.flush()
        if cut < len(body):
            # Breaks off: no more bytes come, although more were announced.
            self.close_connection = True
            self.connection.shutdown(2)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    Handler.root = os.path.abspath(sys.argv[1])
    Handler.log_path = sys.argv[3]
    server = Server(("127.0.0.1", 0), Handler)
    port_file = sys.argv[2]
    with open(port_file + ".new", "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".new", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
