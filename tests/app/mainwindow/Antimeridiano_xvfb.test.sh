#!/bin/bash
# A flight across 180° under Xvfb: opened alone, the view frames the narrow stretch
# over the antimeridian and draws the track whole, its wave as tall as it is, not a
# flat line across the whole world.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
/usr/bin/python3 - "$tmp/cruce.gpx" <<'PY'
import math, sys
puntos = []
for i in range(61):
    lon = 179.4 + i * 0.02
    lon = lon - 360 if lon > 180 else lon
    puntos.append('<trkpt lat="%.5f" lon="%.5f"><time>2024-05-01T10:%02d:%02dZ</time></trkpt>'
                  % (-17.0 + 0.2 * math.sin(i / 8), lon, i // 60, i % 60))
with open(sys.argv[1], "w") as f:
    f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
            '<trk><name>cruce</name><trkseg>\n%s\n</trkseg></trk></gpx>\n' % "\n".join(puntos))
PY
if abre_principal "$tmp/cruce.gpx"; then
    sleep 3
    captura root "$tmp/cruce.png" || { echo "FAIL: no screenshot"; fails=1; }
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/cruce.png" "$ZARVO_SCREENSHOT"
    # The dark pixels of the track inside the map (below the tool bars, right of the
    # side bar): they span most of its width and the wave's height.
    /usr/bin/python3 - "$tmp/cruce.png" <<'PY' || fails=1
import sys
import numpy as np
from PIL import Image
g = np.asarray(Image.open(sys.argv[1]).convert("L"), dtype=np.int16)[100:660, 40:990]
ys, xs = np.nonzero(g < 80)
if len(xs) == 0:
    sys.exit("FAIL: no track drawn")
ancho, alto = xs.max() - xs.min(), ys.max() - ys.min()
print("track %d x %d pixels" % (ancho, alto))
if ancho < 600 or alto < 150:
    sys.exit("FAIL: the track is not drawn whole: %d x %d pixels" % (ancho, alto))
PY
    kill "$programa" 2>/dev/null
fi
exit $fails
