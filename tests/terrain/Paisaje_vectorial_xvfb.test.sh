#!/bin/bash
# A vector map of contour lines (the level rings of a cone and a ridge cross through
# its peak, a 3-D shapefile) is opened in the program under Xvfb and turned into a
# landscape by its command (609), the file chosen in the command's dialog; the
# landscape, saved (603) beside the map under the map's name, answers the cone's
# altitudes.
# ZARVO_SCREENSHOT=PREFIX keeps the pictures.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
command -v ogr2ogr >/dev/null || { echo "ogr2ogr missing"; exit 77; }
prepara_home nuevo
ini_sin_preguntas
export PYTHONPATH="$(dirname "$0")"

/usr/bin/python3 - "$tmp/cono.geojson" <<'PY' || exit 1
import json, math, sys
from Utm31 import A_GEO
x0, y0 = 420000.0, 4700000.0
lineas = [[(0 if e else d, d if e else 0, 1000 - abs(d)) for d in range(-980, 981, 20)] for e in (0, 1)]
for h in range(100, 1000, 100):
    r, n = 1000 - h, 2 * max(12, int(math.pi * (1000 - h) / 20))
    a = [math.pi / 4 + 2 * math.pi * (i % n) / n for i in range(n + 1)]
    lineas.append([(r * math.cos(t), r * math.sin(t), h) for t in a])
def geo(x, y, z):
    lon, lat, _ = A_GEO.TransformPoint(x0 + x, y0 + y)
    return [lon, lat, z]
json.dump({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {}, "geometry": {"type": "LineString", "coordinates": [geo(*p) for p in l]}}
    for l in lineas]}, open(sys.argv[1], "w"))
PY
ogr2ogr -f "ESRI Shapefile" "$tmp/cono.shp" "$tmp/cono.geojson" || exit 1

guarda_foto() { [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$1" "$ZARVO_SCREENSHOT-$2.png"; }
# Types the file name into the file dialog that the command opens and accepts it.
elige_fichero() {
    local d
    d=$(otra_ventana .)
    [ -n "$d" ] || { echo "FAIL: no file dialog"; fails=1; return 1; }
    sleep 0.5
    xdotool windowfocus --sync "$d" type --delay 10 "$1"
    xdotool key Return
}

abre_principal "$tmp/cono.shp" || exit 1
sleep 3
pide_comanda_dialogo 609
elige_fichero "$tmp/cono.shp"
wait "$peticion"
sleep 2
captura root "$tmp/paisaje.png" && guarda_foto "$tmp/paisaje.png" paisaje
comanda_programa 603
sleep 1
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
[ -s "$tmp/cono.3dr" ] || { echo "FAIL: the landscape was not saved"; cat "$tmp/err"; exit 1; }
# Between the rings the landscape follows the cone, 1000 m less the distance from
# the peak.
/usr/bin/python3 -c '
import math
from Utm31 import A_GEO
for r, a in [(150, 0.3), (350, 2.0), (650, 4.0), (850, 5.5)]:
    lon, lat, _ = A_GEO.TransformPoint(420000 + r * math.cos(a), 4700000 + r * math.sin(a))
    print("%.9f %.9f" % (lon, lat))' > "$tmp/puntos.txt"
"$bin/zarvo-dem" alt "$tmp/cono.3dr" < "$tmp/puntos.txt" > "$tmp/alt.txt"
paste -d' ' "$tmp/alt.txt" - <<< $'850\n650\n350\n150' | awk '
    { n++; if ($1 - $2 > 50 || $2 - $1 > 50) { print "FAIL: the landscape answers " $1 " where the cone is " $2; e = 1 } }
    END { if (n != 4) { print "FAIL: " n " altitudes"; e = 1 }; exit e }' || fails=1
cat "$tmp/alt.txt"
exit $fails
