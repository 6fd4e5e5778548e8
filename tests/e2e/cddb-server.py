#!/usr/bin/env python3
"""A CDDB server over HTTP on loopback, for the names of the demo disc.

    cddb-server.py <port file> <artist / title> <track name> ...

Binds a free port on 127.0.0.1, writes it to the port file, and answers every
"cddb query" with one exact match and every "cddb read" with the names given.
Each request line is appended to <port file>.log.
"""
import http.server
import sys
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
        command = query.get("cmd", [""])[0].split()
        with open(LOG, "a") as log:
            log.write(" ".join(command) + "\n")
        if command[:2] == ["cddb", "query"] and len(command) > 2:
            body = "200 misc %s %s\r\n" % (command[2], DISC)
        elif command[:2] == ["cddb", "read"] and len(command) > 3:
            lines = ["210 misc %s CD database entry follows" % command[3], "# xmcd",
                     "DISCID=" + command[3], "DTITLE=" + DISC, "DGENRE=Misc"]
            lines += ["TTITLE%d=%s" % (i, name) for i, name in enumerate(TRACKS)]
            lines += ["EXTD=", "PLAYORDER=", "."]
            body = "\r\n".join(lines) + "\r\n"
        else:
            body = "500 Unrecognized command.\r\n"
        data = body.encode("latin-1")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PORT_FILE, DISC, TRACKS = sys.argv[1], sys.argv[2], sys.argv[3:]
    LOG = PORT_FILE + ".log"
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    with open(PORT_FILE, "w") as f:
        f.write(str(server.server_address[1]))
    server.serve_forever()
