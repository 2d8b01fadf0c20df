#!/bin/bash
# Command 3013 in the real program under Xvfb: the "Wms" address dialog, typed into
# with the test server's address and confirmed with Return, sends the server the
# GetCapabilities request of version 1.1.1; the program's WMS plug-in then reads the
# layers' tiles with GetMap requests and the view shows the server's picture (its
# colour ramps fill much of the screen).
# ZARVO_SCREENSHOT=FILE keeps the pictures of the dialog and of the view.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
export no_proxy='*'
unset http_proxy HTTP_PROXY all_proxy ALL_PROXY

/usr/bin/python3 "$(dirname "$0")/Servidor_wms_prueba.py" --for-ever --log "$tmp/log.txt" >"$tmp/port" &
servidor=$!
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
url="http://127.0.0.1:$(head -1 "$tmp/port")/wms"

if abre_principal; then
    pide_comanda_dialogo 3013
    if enfoca '^Wms$'; then
        sleep 0.5
        captura root "$tmp/dialogo.png"
        xdotool type --delay 20 "$url" && xdotool key Return
        for _ in $(seq 100); do [ -s "$tmp/log.txt" ] && break; sleep 0.1; done
        grep -qx '/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1' "$tmp/log.txt" 2>/dev/null ||
            { echo "FAIL: the server got no GetCapabilities 1.1.1: $(cat "$tmp/log.txt" 2>/dev/null)"; fails=1; }
        for _ in $(seq 150); do grep -q 'GetMap' "$tmp/log.txt" 2>/dev/null && break; sleep 0.1; done
        grep -q 'Request=GetMap&VERSION=1.1.1&SRS=EPSG:4326&SERVICE=WMS&LAYERS=' "$tmp/log.txt" ||
            { echo "FAIL: the server got no GetMap: $(cat "$tmp/log.txt")"; fails=1; }
        # The tiles come in on the reader thread; the view repaints as they do.
        sleep 4
        captura root "$tmp/vista.png"
        # Pixels of the picture's ramps: red and green apart, blue half their sum.
        rampas=$(/usr/bin/python3 -c '
import sys
from PIL import Image
px = Image.open(sys.argv[1]).convert("RGB").getdata()
print(sum(1 for r, g, b in px if abs(r - g) > 40 and abs(2 * b - r - g) <= 16))' "$tmp/vista.png")
        [ "${rampas:-0}" -ge 50000 ] || { echo "FAIL: the view shows ${rampas:-no} pixels of the picture"; fails=1; }
        if [ -n "${ZARVO_SCREENSHOT:-}" ]; then
            cp "$tmp/dialogo.png" "$ZARVO_SCREENSHOT"
            cp "$tmp/vista.png" "$ZARVO_SCREENSHOT.view.png"
        fi
    else
        fails=1
    fi
    wait "$peticion"
fi
kill "$programa" "$servidor" 2>/dev/null
wait "$programa" "$servidor" 2>/dev/null
exit $fails
