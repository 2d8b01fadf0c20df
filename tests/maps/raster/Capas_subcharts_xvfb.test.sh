#!/bin/bash
# Charts drawn from other charts, opened in the program under Xvfb:
# - a multi-layer chart of two chart layers side by side, a red one west and a blue
#   one east: the view shows both, red left of blue, though the chart itself has no
#   image of its own;
# - a large chart (a 9 MB image) whose calibration is turned 3 degrees from north:
#   a large image is not turned whole but drawn through a resampled piece of it
#   turned alike, and the view shows its black and white blocks.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 - "$tmp" "$(dirname "$0")" <<'PY' || exit 1
import math
import os
import sys
sys.path.insert(0, sys.argv[2])
from cartas_prueba import write_bmp, write_map

d = sys.argv[1]
for name, east, colour in (("oeste", 430000, (255, 0, 0)), ("este", 434000, (0, 0, 255))):
    write_bmp(os.path.join(d, name + ".bmp"), 200, 150, lambda x, y, c=colour: c)
    write_map(os.path.join(d, name + ".map"), name + ".bmp",
              [(0, 0, east, 4583000), (200, 0, east + 4000, 4583000), (0, 150, east, 4580000)], 200, 150)
with open(os.path.join(d, "dos.imp"), "w", newline="") as f:
    f.write("ZarvoGPS MAP File\r\n<Header>\r\nProjection=0,UTM,31,N,\r\nDatum=WGS 84\r\n</Header>\r\n"
            "<RizirOraLayers>\r\n<HLayer><File>oeste.map</File></HLayer>\r\n"
            "<HLayer><File>este.map</File></HLayer>\r\n</RizirOraLayers>\r\n")

w, h, a, mpp = 2000, 1500, math.radians(3), 2.0
write_bmp(os.path.join(d, "grande.bmp"), w, h,
          lambda x, y: (0, 0, 0) if (x // 250 + y // 250) % 2 else (255, 255, 255))
def grid(x, y):
    return (x, y, 430000 + mpp * (x * math.cos(a) - y * math.sin(a)),
            4583000 - mpp * (x * math.sin(a) + y * math.cos(a)))
write_map(os.path.join(d, "grande.map"), "grande.bmp", [grid(0, 0), grid(w, 0), grid(0, h)], w, h)
PY

# The screen of the program showing the chart file, into the picture.
muestra() {
    lanza_programa "$1"
    [ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
    sleep 4
    captura root "$2" || { echo "no screenshot"; exit 1; }
    kill "$programa" 2>/dev/null
    wait "$programa" 2>/dev/null
    [ -n "${ZARVO_CAPTURA:-}" ] && cp "$2" "$ZARVO_CAPTURA.$(basename "$2")"
    return 0
}

muestra "$tmp/dos.imp" "$tmp/capas.png"
/usr/bin/python3 - "$tmp/capas.png" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
r, g, b = a[..., 0], a[..., 1], a[..., 2]
red = (r > 200) & (g < 60) & (b < 60)
blue = (b > 200) & (r < 60) & (g < 60)
print(f"red {red.sum()} blue {blue.sum()} pixels")
ok = red.sum() > 5000 and blue.sum() > 5000
if ok:
    ry, rx = np.nonzero(red)
    by, bx = np.nonzero(blue)
    print(f"red x {rx.mean():.0f} y {ry.mean():.0f}, blue x {bx.mean():.0f} y {by.mean():.0f}")
    ok = rx.mean() < bx.mean() and abs(ry.mean() - by.mean()) < 20
sys.exit(0 if ok else 1)
PY

muestra "$tmp/grande.map" "$tmp/grande.png"
/usr/bin/python3 - "$tmp/grande.png" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("L")).astype(int)[250:500, 300:700]
share = (a < 80).mean()
print(f"dark share {share:.3f}")
# Half the blocks are black.
sys.exit(0 if 0.3 < share < 0.7 else 1)
PY
exit $((fails > 0))
