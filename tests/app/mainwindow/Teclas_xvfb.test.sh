#!/bin/bash
# The keys that the menus show, pressed in the running program under Xvfb with the
# data tree open: with the tree clicked, Num - zooms the map out (the drawn track
# takes less of the map) and F9 opens the options dialog; with the map clicked
# afterwards, Num + zooms back in and Left moves the view one step to the left
# (the track moves right).
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_mapa_magenta
printf '[Vistas]\nVer_Arbol=1\n' >>"$home/gps.ini"

# Prints the map area (found by its magenta background) and the box of what is
# drawn in it: "x0 y0 x1 y1 tx0 ty0 tx1 ty1"; nothing without a drawn track.
extension() {
    captura "$w" "$tmp/s.png" || return
    /usr/bin/python3 - "$tmp/s.png" <<'FIN'
import sys
import numpy as np
from PIL import Image
im = np.asarray(Image.open(sys.argv[1]).convert("RGB"), dtype=np.int16)
fondo = np.all(im == (255, 0, 255), axis=2)
ys, xs = np.nonzero(fondo)
if len(xs) == 0:
    sys.exit()
x0, x1, y0, y1 = xs.min(), xs.max(), ys.min(), ys.max()
# The track is drawn in red.
mapa = im[y0 : y1 + 1, x0 : x1 + 1]
ty, tx = np.nonzero((mapa[:, :, 0] > 200) & (mapa[:, :, 1] < 80) & (mapa[:, :, 2] < 80))
if len(tx) < 50:
    sys.exit()
print(x0, y0, x1, y1, x0 + tx.min(), y0 + ty.min(), x0 + tx.max(), y0 + ty.max())
FIN
}

# Waits until the box of the track has changed from the given one and prints it.
espera_cambio() {
    local antes="$1" e=""
    for _ in $(seq 30); do
        sleep 0.2
        e=$(extension)
        [ -n "$e" ] && [ "$e" != "$antes" ] && break
    done
    echo "$e"
}

ancho_track() { echo "$1" | awk '{ print $7 - $5 }'; }

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    e0=$(espera_cambio "")
    if [ -z "$e0" ]; then
        echo "FAIL: no track drawn on the map"; fails=1
    else
        read -r mx0 my0 mx1 my1 _ <<<"$e0"
        xdotool windowfocus --sync "$w"
        # The tree stands left of the map; its empty part below the rows.
        xdotool mousemove $((mx0 - 100)) $((my0 + 300)) click 1
        sleep 0.3
        xdotool key KP_Subtract
        e1=$(espera_cambio "$e0")
        echo "tree Num -: $e0 -> $e1"
        awk -v a="$(ancho_track "$e0")" -v b="$(ancho_track "$e1")" 'BEGIN { exit !(b < 0.9 * a) }' ||
            { echo "FAIL: Num - in the tree did not zoom the map out"; fails=1; }
        xdotool key F9
        if opciones=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' | head -1) && [ -n "$opciones" ]; then
            xdotool windowfocus --sync "$opciones" key Escape
            for _ in $(seq 30); do xdotool search --onlyvisible --name '^Options$' >/dev/null || break; sleep 0.2; done
        else
            echo "FAIL: F9 in the tree did not open the options dialog"; fails=1
        fi
        xdotool windowfocus --sync "$w"
        xdotool mousemove $(((mx0 + mx1) / 2)) $(((my0 + my1) / 2)) click 1
        sleep 0.3
        xdotool key KP_Add
        e2=$(espera_cambio "$e1")
        echo "map Num +: $e1 -> $e2"
        awk -v a="$(ancho_track "$e1")" -v b="$(ancho_track "$e2")" 'BEGIN { exit !(b > 1.1 * a) }' ||
            { echo "FAIL: Num + on the map did not zoom in"; fails=1; }
        xdotool key Left
        e3=$(espera_cambio "$e2")
        echo "map Left: $e2 -> $e3"
        x2=$(echo "$e2" | awk '{ print $5 }')
        x3=$(echo "$e3" | awk '{ print $5 }')
        [ -n "$x3" ] && [ "$x3" -gt "$x2" ] || { echo "FAIL: Left on the map did not move the view"; fails=1; }
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT"
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
