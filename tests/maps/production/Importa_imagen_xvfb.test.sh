#!/bin/bash
# A GeoTIFF with a world file opened in the program under Xvfb: the view offers the
# map import, the projection dialog takes UTM zone 30, the save dialog keeps the
# proposed a.imp, and the view then shows the picture's black and white halves. A
# folder of shapefiles imported into one map opens in the view with its lines drawn.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 - "$tmp" <<'PY' || exit 1
import sys
from osgeo import gdal
d = gdal.GetDriverByName("MEM").Create("", 40, 30, 1, gdal.GDT_Byte)
d.SetGeoTransform((440000, 25, 0, 4480000, 0, -25))
d.GetRasterBand(1).WriteRaster(0, 0, 40, 30, bytes(0 if x < 20 else 255 for y in range(30) for x in range(40)))
gdal.GetDriverByName("GTiff").CreateCopy(sys.argv[1] + "/src.tif", d)
PY
gdal_translate -q -of GTiff -co TFW=YES "$tmp/src.tif" "$tmp/a.tif" || exit 1

lanza_programa "$tmp/a.tif"
dialogo=$(timeout 60 xdotool search --sync --onlyvisible --name "Coordinate system of a" | head -1)
[ -n "$dialogo" ] || { echo "FAIL: no projection dialog"; cat "$tmp/err"; exit 1; }
# The zone box, then OK, at their places in the dialog.
xdotool windowfocus --sync "$dialogo" mousemove --window "$dialogo" 415 131 click --repeat 3 1 key ctrl+a type 30
xdotool mousemove --window "$dialogo" 427 394 click 1
for _ in $(seq 150); do
    xdotool search --onlyvisible --name "Coordinate system of a" >/dev/null || break
    sleep 0.2
done
# The save dialog opens on the proposed name with the focus: Return saves it.
for _ in $(seq 60); do
    [ -s "$tmp/a.imp" ] && break
    xdotool key Return
    sleep 0.5
done
[ -s "$tmp/a.imp" ] || { echo "FAIL: no a.imp written"; cat "$tmp/err"; exit 1; }
grep -q "^Projection=0,UTM,30,N," "$tmp/a.imp" || { echo "FAIL: the IMP file lacks zone 30"; fails=1; }

# True once the view, mostly white, shows at least that share of dark pixels
# (within 30 s).
muestra_oscuro() {
    local i
    for i in $(seq 60); do
        captura root "$tmp/x.png" || continue
        /usr/bin/python3 - "$tmp/x.png" "$1" <<'PY' && return 0
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("L")).astype(int)[120:640, 40:980]
sys.exit(0 if (a > 200).mean() > 0.5 and (a < 60).mean() > float(sys.argv[2]) else 1)
PY
        sleep 0.5
    done
    return 1
}

# The picture's black half.
muestra_oscuro 0.2 || { echo "FAIL: the imported picture is not shown"; fails=1; }
cp "$tmp/x.png" "$home/importa_imagen.png" 2>/dev/null
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null

mkdir -p "$tmp/shp"
for k in 0 1; do
    printf '{"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-3.7,40.4],[-3.6,40.4%d],[-3.5,40.5]]}}]}' "$k" >"$tmp/l$k.geojson"
    ogr2ogr -f "ESRI Shapefile" "$tmp/shp/l$k.shp" "$tmp/l$k.geojson" || exit 1
done
"$bin/zarvo-vmap" import "$tmp/shp/l0.shp" --folder --all-in-one --to "$tmp/all.mpv" >/dev/null || exit 1
lanza_programa "$tmp/all.mpv"
[ -n "$(ventana_principal)" ] || { echo "FAIL: no main window"; cat "$tmp/err"; exit 1; }
muestra_oscuro 0.0005 || { echo "FAIL: the lines of the merged map are not shown"; fails=1; }
cp "$tmp/x.png" "$home/importa_vectorial.png" 2>/dev/null
kill "$programa" 2>/dev/null
exit $((fails > 0))
