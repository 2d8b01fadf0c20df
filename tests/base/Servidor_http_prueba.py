# HTTP server on 127.0.0.1 for the internet client tests. Prints its port, then
# serves until stdin closes. With a certificate and key as arguments it speaks HTTPS.
import base64
import os
import ssl
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from servidor_prueba import Respuestas, crea_servidor, payload, sirve  # noqa: E402

USER, PASSWORD = "pilot", "secret"


class Handler(Respuestas):
    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        q = dict(urllib.parse.parse_qsl(url.query))
        path = url.path
        if url.scheme == "http":
            # Asked as a proxy: the proxy's login first, then the origin's answer says
            # which credentials reached the origin.
            expected = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
            if self.headers.get("Proxy-Authorization") != expected:
                self.reply(407, b"proxy login", [("Proxy-Authenticate", 'Basic realm="proxy"')])
            elif path == "/origin-auth":
                self.reply(401, b"origin login", [("WWW-Authenticate", 'Basic realm="origin"')])
            else:
                self.reply(200, b"via proxy, origin auth:" + (b"yes" if self.headers.get("Authorization") else b"no"))
        elif path == "/data":
            self.reply(200, payload(int(q.get("n", "100"))), [("Content-Type", "application/octet-stream")])
        elif path == "/auth":
            expected = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
            if self.headers.get("Authorization") == expected:
                self.reply(200, b"welcome")
            else:
                self.server.auth_attempts += 1
                self.reply(401, b"<!DOCTYPE html>denied", [("WWW-Authenticate", 'Basic realm="test"')])
        elif path == "/auth-redirect":
            expected = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
            if self.headers.get("Authorization") == expected:
                self.reply(302, b"", [("Location", q["to"])])
            else:
                self.reply(401, b"denied", [("WWW-Authenticate", 'Basic realm="test"')])
        elif path == "/attempts":
            self.reply(200, str(self.server.auth_attempts).encode())
        elif path == "/echo-auth":
            if self.headers.get("Authorization"):
                self.server.auth_seen.add(self.headers.get("Host", "").split(":")[0])
                self.reply(200, b"auth:yes")
            else:
                self.reply(401, b"who?", [("WWW-Authenticate", 'Basic realm="echo"')])
        elif path == "/auth-seen":
            self.reply(200, b"yes" if q["host"] in self.server.auth_seen else b"no")
        elif path == "/missing":
            self.reply(404, b"<!DOCTYPE html><title>Not found</title>")
        elif path == "/redirect":
            self.reply(302, b"moved", [("Location", q.get("to", "/data?n=100"))])
        elif path == "/loop":
            self.reply(302, b"", [("Location", "/loop")])
        elif path == "/named":
            self.reply(200, b"named body", [("Content-Disposition", 'attachment; filename="%s"' % q["name"]),
                                            ("content-type", "  application/x-test  ")])
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", str(10 * 1000 * 1000))
            self.end_headers()
            try:
                for _ in range(10000):
                    self.wfile.write(b"x" * 1000)
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                pass
        elif path == "/hang":
            time.sleep(float(q.get("s", "5")))
        elif path == "/short":
            # Announces n bytes and closes after half of them.
            n = int(q.get("n", "100"))
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            self.wfile.write(payload(n)[: n // 2])
            self.close_connection = True
        elif path == "/endless":
            self.sin_fin(declarada=int(q["declared"]) if "declared" in q else None)
        elif path == "/trickle":
            self.sin_fin(trozo=1, pausa=float(q.get("pause", "1")))
        elif path == "/steady":
            # bps bytes a second, in tenths.
            self.sin_fin(trozo=max(1, int(q.get("bps", "5000")) // 10), pausa=0.1)
        elif path == "/noclen":
            self.send_response(200)
            self.end_headers()
            self.wfile.write(payload(int(q.get("n", "100"))))
            self.close_connection = True
        else:
            self.reply(404, b"Error 404")


server = crea_servidor(Handler)
server.auth_attempts = 0
server.auth_seen = set()
if len(sys.argv) == 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
sirve(server)
