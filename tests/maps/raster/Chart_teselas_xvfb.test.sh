#!/bin/bash
# A 6000 x 6000 tiled TIFF chart (too large to be loaded whole: it is read by
# tiles) opened in the program under Xvfb: the view shows the chart's coloured
# blocks, with no grey tile left where a tile should be.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 - "$tmp" "$(dirname "$0")" <<'PY'
import os, subprocess, sys
tmp = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from cartas_prueba import write_map
# Blocks of 25 pixels in 12 colours, enlarged 10 times.
colores = [(220, 30, 30), (30, 200, 30), (30, 30, 220), (230, 200, 20), (20, 200, 200), (200, 20, 200),
           (250, 130, 0), (0, 120, 60), (120, 60, 0), (90, 0, 160), (240, 240, 240), (10, 10, 10)]
w = 600
with open(os.path.join(tmp, "bloques.ppm"), "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, w))
    for y in range(w):
        f.write(bytes(c for x in range(w) for c in colores[(x // 25 + 5 * (y // 25)) % len(colores)]))
subprocess.run(["gdal_translate", "-q", "-outsize", "6000", "6000", "-co", "TILED=YES",
                os.path.join(tmp, "bloques.ppm"), os.path.join(tmp, "grande.tif")], check=True)
e0, n0, paso = 430000.0, 4583000.0, 10.0
write_map(os.path.join(tmp, "grande.map"), "grande.tif",
          [(0, 0, e0, n0), (6000, 0, e0 + 6000 * paso, n0), (0, 6000, e0, n0 - 6000 * paso)], 6000, 6000)
PY

lanza_programa "$tmp/grande.map"
[ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
sleep 4
captura root "$tmp/x.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null
cp "$tmp/x.png" "${ZARVOGPS_HOME:?}/chart_teselas.png"

/usr/bin/python3 - "$tmp/x.png" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)[150:600, 200:800]
colores = np.array([(220, 30, 30), (30, 200, 30), (30, 30, 220), (230, 200, 20), (20, 200, 200), (200, 20, 200),
                    (250, 130, 0), (0, 120, 60), (120, 60, 0), (90, 0, 160), (240, 240, 240), (10, 10, 10)])
d = np.abs(a[:, :, None, :] - colores[None, None, :, :]).max(axis=3)
cerca = d.min(axis=2) <= 12
vistos = len(set(d.argmin(axis=2)[cerca].tolist()))
gris = (np.abs(a - 153).max(axis=2) <= 4).mean()
print(f"block colours {cerca.mean():.3f} of the view, {vistos} of 12 seen, error-tile grey {gris:.3f}")
sys.exit(0 if cerca.mean() > 0.8 and vistos >= 10 and gris < 0.01 else 1)
PY
exit $((fails > 0))
