# The program's download server and the NIMA extract service on 127.0.0.1, for the
# elevation download tests: prints its port, then serves until stdin closes.
# /dem_nima.dat answers the four lines that name the service (this same server,
# under /nima); the extract request is kept and answered with a waiting page whose
# refresh address polls /nima/poll; after POLLS polls the ready page offers the
# archive ARCHIVE of the folder given as argument (under /nima/files), announced as
# SIZE megabytes.
# /requests lists the paths asked so far, one per line.
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse

ROOT, POLLS, ARCHIVE, SIZE = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, body, status=200):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.server.requests.append(self.path)
        url = urllib.parse.urlparse(self.path)
        base = "http://127.0.0.1:%d/nima" % self.server.server_address[1]
        if url.path == "/dem_nima.dat":
            self.reply(("; service of the zone\n1\n%s\n0\nNIMA test service\n" % base).encode())
        elif url.path == "/nima/muse-cgi-bin/rast_imp2.cgi":
            self.reply(self.waiting(base, 1))
        elif url.path == "/nima/poll":
            n = int(urllib.parse.parse_qs(url.query)["n"][0])
            if n >= POLLS:
                page = ('<html><body><p>Your file is now ready for download:</p>'
                        '<a HREF="/files/%s"> %s </a> (%s)</body></html>' % (ARCHIVE, ARCHIVE, SIZE))
                self.reply(page.encode())
            else:
                self.reply(self.waiting(base, n + 1))
        elif url.path.startswith("/nima/files/"):
            local = os.path.join(ROOT, os.path.basename(url.path))
            if os.path.isfile(local):
                self.reply(open(local, "rb").read())
            else:
                self.reply(b"<!DOCTYPE html><title>Not found</title>", 404)
        elif url.path == "/requests":
            self.reply("\n".join(self.server.requests).encode())
        else:
            self.reply(b"<!DOCTYPE html><title>Not found</title>", 404)

    @staticmethod
    def waiting(base, n):
        return ('<html><head><meta http-equiv="refresh" content="1; url=%s/poll?n=%d">'
                '</head><body>Working...</body></html>' % (base, n)).encode()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    requests = []


server = Server(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
