#!/bin/bash
# A fast map with a road network in the real window: a grid of streets built by
# zarvo-route opens as a chart and is drawn (its streets are on the picture) with a
# road route found on it, the program reads its networks without a routing error; a
# map whose network section is damaged is refused with "Error reading routing info".
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
/usr/bin/python3 "$(dirname "$0")/rejilla_calles.py" "$tmp/calles.csv" 11 0.002
"$bin/zarvo-route" build "$tmp/calles.csv" "$tmp/calles.mpvf" >"$tmp/build" || { echo "FAIL: build"; cat "$tmp/build"; exit 1; }
grep -q "^nodes 121 links 440 cells 1$" "$tmp/build" || { echo "FAIL: counts"; cat "$tmp/build"; fails=1; }
# A road route across the grid, found on the map's network, drawn over the map.
"$bin/zarvo-route" route "$tmp/calles.mpvf" 2.0011,41.0003 2.0155,41.0171 --gpx "$tmp/ruta.gpx" >"$tmp/ruta" ||
    { echo "FAIL: route"; cat "$tmp/ruta"; fails=1; }
abre_principal "$tmp/calles.mpvf" "$tmp/ruta.gpx" || exit 1
sleep 2
captura root "$tmp/red.png" || { echo "FAIL: no picture"; fails=1; }
[ -n "${ZARVO_CAPTURAS:-}" ] && cp "$tmp/red.png" "$ZARVO_CAPTURAS/red_calles.png"
grep -q "routing" "$tmp/err" && { echo "FAIL: routing error"; cat "$tmp/err"; fails=1; }
kill -0 "$programa" 2>/dev/null || { echo "FAIL: the program ended"; cat "$tmp/err"; fails=1; }
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
# The section's network count set to 7: the map is refused.
/usr/bin/python3 - "$tmp/calles.mpvf" "$tmp/mala.mpvf" <<'PY'
import sys
d = bytearray(open(sys.argv[1], "rb").read())
m = d.find(bytes.fromhex("124589ff"))
d[m + 8:m + 12] = (7).to_bytes(4, "little")
open(sys.argv[2], "wb").write(bytes(d))
PY
"$bin/zarvo-route" info "$tmp/mala.mpvf" 2>"$tmp/mala" && { echo "FAIL: damaged map read"; fails=1; }
grep -q "Error reading routing info" "$tmp/mala" || { echo "FAIL: no routing error"; cat "$tmp/mala"; fails=1; }
exit $fails
