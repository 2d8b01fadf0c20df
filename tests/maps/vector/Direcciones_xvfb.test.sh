#!/bin/bash
# The address search in the real window: a fast map of 60 generated cities opened,
# command 272 shows the address frame over the main window, M and A typed into the
# city one by one change it (its list and next letters; the frame's lists are
# compared with the brute-force search in test_maps_vector_forms), and Escape closes
# the frame with the program still running.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
/usr/bin/python3 - "$tmp" "$(dirname "$0")/../../common" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from calles_sinteticas import genera
genera(sys.argv[1] + "/calles.csv", ciudades=60, calles=600)
PY
"$bin/zarvo-vmap" geoindex build "$tmp/calles.csv" "$tmp/calles.mpvf" >/dev/null || { echo "FAIL: geoindex"; exit 1; }
abre_principal "$tmp/calles.mpvf" || exit 1
pide_comanda_dialogo 272
marco=""
for _ in $(seq 100); do
    for v in $(xdotool search --onlyvisible --name '^ZarvoGPS$' 2>/dev/null); do [ "$v" != "$w" ] && marco=$v; done
    [ -n "$marco" ] && break
    sleep 0.1
done
[ -n "$marco" ] || { echo "FAIL: command 272 shows no address frame"; cat "$tmp/err"; exit 1; }
xdotool windowfocus --sync "$marco"
captura "$marco" "$tmp/vacio.png"
for letra in M A; do
    xdotool type --delay 100 "$letra"
    sleep 0.5
done
captura "$marco" "$tmp/ma.png" || { echo "FAIL: no picture of the frame"; fails=1; }
[ -n "${ZARVO_CAPTURAS:-}" ] && cp "$tmp/ma.png" "$ZARVO_CAPTURAS/direcciones_ma.png"
# The typed letters changed the frame: its list and the next letters are shown.
cmp -s "$tmp/vacio.png" "$tmp/ma.png" && { echo "FAIL: typing MA changed nothing"; fails=1; }
xdotool key Escape
wait "$peticion" 2>/dev/null
kill -0 "$programa" 2>/dev/null || { echo "FAIL: the program ended with the frame"; fails=1; }
kill "$programa" 2>/dev/null
exit $fails
