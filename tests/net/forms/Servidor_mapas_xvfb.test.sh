#!/bin/bash
# Two pages of the maker's web services in the running program under Xvfb, served
# on 127.0.0.1: "Map catalogue 2006" (341) shows the map server's page for the view's
# area in the web frame, its corners in six decimals; "Activate the DUD system" (252)
# without a text shows the broadcast page of the web host and starts no reading.
source "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
export QTWEBENGINE_DISABLE_SANDBOX=1
# Chromium inside Qt WebEngine frees some objects by another type than it made them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

# The server notes each path asked and answers a page titled by its path's start;
# it ends when its input closes (descriptor 4, closed at the end).
mkfifo "$tmp/fifo_in"
/usr/bin/python3 -u -c '
import http.server, sys, threading
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        open(sys.argv[1], "a").write(self.path + "\n")
        titulo = self.path.split("?")[0]
        body = ("<html><head><title>%s</title></head><body><h1>%s</h1></body></html>" % (titulo, titulo)).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
threading.Thread(target=s.serve_forever, daemon=True).start()
print(s.server_address[1], flush=True)
sys.stdin.read()
s.shutdown()' "$tmp/pedidos" <"$tmp/fifo_in" >"$tmp/port" 2>/dev/null &
server_pid=$!
exec 4>"$tmp/fifo_in"
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
port=$(head -1 "$tmp/port")
printf '[Internet]\nMap_Server_Host=127.0.0.1:%s\n[GPRS]\nGPRS_Web_Host=127.0.0.1:%s\nGPRS_User_Name=pilot\n' \
    "$port" "$port" >>"$home/gps.ini"
printf '<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">\n<wpt lat="42.01" lon="1.49"><name>BASE</name></wpt>\n<wpt lat="42.05" lon="1.55"><name>CIMA</name></wpt>\n</gpx>\n' >"$home/marcas.gpx"

# The first path of that start the server was asked, within 20 s.
pedido() {
    for _ in $(seq 200); do
        grep -m1 "^$1" "$tmp/pedidos" 2>/dev/null && return
        sleep 0.1
    done
}

if abre_principal "$home/marcas.gpx"; then
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    comanda_programa 341
    p=$(pedido /mapserver/index.php)
    sleep 2
    captura root "$tmp/web_1_servidor_mapas.png"
    echo "$p" | grep -Eq '^/mapserver/index\.php\?lang=0&zarvo=1&lat1=4[12]\.[0-9]{6}&lon1=1\.[0-9]{6}&lat2=4[12]\.[0-9]{6}&lon2=1\.[0-9]{6}&vmprod=1&instid=&versionexe=[0-9]+&publ=-1$' ||
        falla "the map server was asked: '$p'"
    comanda_programa 252
    p=$(pedido /broadcast)
    sleep 2
    captura root "$tmp/web_2_difusion.png"
    [ "$p" = "/broadcast?lang=0&zarvo=1" ] || falla "the broadcast page asked: '$p'"
    guarda_capturas web_
    kill "$programa" 2>/dev/null
fi
exec 4>&-
wait $server_pid 2>/dev/null
exit $fails
