# HTTP server on 127.0.0.1 for the open hub's download tests: serves the files of
# the folder named as argument by their base name (any path before it), proposes
# the file name of the query's "name" in Content-Disposition, and answers 404 for
# files it does not hold. Prints its port, then serves until stdin closes.
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        path = os.path.join(FOLDER, os.path.basename(query.get("file", url.path)))
        if not os.path.isfile(path):
            body = b"not here"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if "name" in query:
            self.send_header("Content-Disposition", 'attachment; filename="%s"' % query["name"])
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
