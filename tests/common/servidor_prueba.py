"""What the HTTP servers of the tests share: a known body of n bytes, a handler
that answers quietly with a length, and serving on 127.0.0.1 with the port printed
first until stdin closes."""
import http.server
import socketserver
import sys
import threading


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


class Servidor(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def crea_servidor(handler):
    return Servidor(("127.0.0.1", 0), handler)


def sirve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()
