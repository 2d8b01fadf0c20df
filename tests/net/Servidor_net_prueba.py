# HTTP server on 127.0.0.1 for the internet tests: prints its port, then serves
# until stdin closes. Files of the folder given as argument are served under
# /files/, those of its subfolder "trazium" under /trazium/; the other paths
# answer as their names say. A file "answers.json" in that folder scripts the
# service pages: {"/login.php": ["answer 1", "answer 2", ...]} gives the n-th
# request of a path the n-th answer (the last one repeats; "{n}" is the request's
# number from 1, "{close}" drops the connection, "{endless}" sends a body that never
# ends); every scripted request is
# appended to "requests.log" as "TIME PATH QUERY".
import json
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from servidor_prueba import Respuestas, crea_servidor, payload, sirve  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else None


class Handler(Respuestas):
    protocol_version = "HTTP/1.1"

    def scripted(self, path, query):
        """Answers a path of answers.json; False when it is not scripted."""
        if not ROOT or not os.path.isfile(os.path.join(ROOT, "answers.json")):
            return False
        with LOCK:
            answers = json.load(open(os.path.join(ROOT, "answers.json"))).get(path)
            if answers is None:
                return False
            n = COUNTS.get(path, 0) + 1
            COUNTS[path] = n
            with open(os.path.join(ROOT, "requests.log"), "a") as log:
                log.write("%.3f %s %s\n" % (time.time(), path, query))
        answer = answers[min(n, len(answers)) - 1]
        if answer == "{close}":
            self.close_connection = True
            return True
        if answer == "{endless}":
            self.sin_fin()
            return True
        self.reply(200, answer.replace("{n}", str(n)).encode("latin-1"))
        return True

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        q = dict(urllib.parse.parse_qsl(url.query))
        path = url.path
        if self.scripted(path, url.query):
            return
        n = int(q.get("n", "100"))
        if path == "/data":
            self.reply(200, payload(n))
        elif path == "/text":
            self.reply(200, q.get("t", "").encode())
        elif path == "/noclen":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(payload(n))
            self.close_connection = True
        elif path == "/named":
            self.reply(200, payload(n), [("Content-Disposition", 'attachment; filename="%s"' % q["name"]),
                                         ("Content-Type", q.get("type", "application/octet-stream"))])
        elif path == "/redirect":
            self.reply(302, b"", [("Location", q.get("to", "/data?n=100"))])
        elif path == "/status":
            self.reply(int(q["code"]), b"<!DOCTYPE html><title>Error</title>")
        elif path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(payload(n)[: n // 2])
            self.close_connection = True
        elif path == "/stall":
            # Half of the body, then nothing for s seconds.
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            self.wfile.write(payload(n)[: n // 2])
            self.wfile.flush()
            time.sleep(float(q.get("s", "30")))
            self.close_connection = True
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            try:
                for i in range(0, n, 1000):
                    self.wfile.write(payload(min(1000, n - i)))
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                pass
            self.close_connection = True
        elif path == "/endless":
            self.sin_fin()
        elif path == "/trickle":
            self.sin_fin(trozo=1, pausa=1.0)
        elif path == "/hang":
            time.sleep(float(q.get("s", "5")))
            self.close_connection = True
        elif path.startswith(("/files/", "/trazium/")) and ROOT:
            # The track-upload service's index and archives lie in the folder's "trazium".
            rel = path[len("/files/"):] if path.startswith("/files/") else path[1:]
            local = os.path.join(ROOT, urllib.parse.unquote(rel))
            if not os.path.realpath(local).startswith(os.path.realpath(ROOT)) or not os.path.isfile(local):
                self.reply(404, b"Error 404")
                return
            tipo = "text/html" if local.endswith(".html") else "application/octet-stream"
            self.reply(200, open(local, "rb").read(), [("Content-Type", tipo)])
        else:
            self.reply(404, b"Error 404")


LOCK = threading.Lock()
COUNTS = {}


sirve(crea_servidor(Handler))
