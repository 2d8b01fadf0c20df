"""What the HTTP servers of the tests share: a known body of n bytes, a handler
that answers quietly with a length or with a body that never ends (at full speed or
a byte at a time), and serving on 127.0.0.1 with the port printed first until stdin
closes."""
import http.server
import socketserver
import sys
import threading
import time


def payload(n):
    return bytes((i * 7 + 1) & 0xFF for i in range(n))


class Respuestas(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def sin_fin(self, trozo=65536, pausa=0.0, declarada=None):
        """A body that goes on until the client hangs up: pieces of trozo bytes with
        pausa seconds between them (1 and 1.0: a byte a second). With declarada the
        header announces that length; otherwise the body ends only with the line."""
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        if declarada is not None:
            self.send_header("Content-Length", str(declarada))
        self.end_headers()
        self.close_connection = True
        try:
            while True:
                self.wfile.write(b"x" * trozo)
                self.wfile.flush()
                if pausa:
                    time.sleep(pausa)
        except OSError:
            pass


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def crea_servidor(handler):
    return Servidor(("127.0.0.1", 0), handler)


def sirve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()
