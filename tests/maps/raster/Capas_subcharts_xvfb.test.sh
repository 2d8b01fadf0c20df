#!/bin/bash
# Charts drawn from other charts, opened in the program under Xvfb:
# - a multi-layer chart of two chart layers side by side, a red one west and a blue
#   one east: the view shows both, red left of blue, though the chart itself has no
#   image of its own; the same once packed into one .hmap file by zarvo-map
#   hmap-pack, its loose files removed;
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
from cartas_prueba import write_bmp, write_map, write_two_layers

d = sys.argv[1]
write_two_layers(d)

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

# Red left of blue in the picture.
dos_capas() {
    /usr/bin/python3 - "$1" "$(dirname "$0")" <<'PY' || fails=$((fails + 1))
import sys
sys.path.insert(0, sys.argv[2])
from cartas_prueba import red_west_of_blue
sys.exit(0 if red_west_of_blue(sys.argv[1]) else 1)
PY
}

muestra "$tmp/dos.imp" "$tmp/capas.png"
dos_capas "$tmp/capas.png"
mkdir "$tmp/empaquetado"
"$bin/zarvo-map" hmap-pack "$tmp/dos.imp" "$tmp/empaquetado/dos.hmap" || exit 1
rm "$tmp/dos.imp" "$tmp"/oeste.* "$tmp"/este.*
muestra "$tmp/empaquetado/dos.hmap" "$tmp/hmap.png"
dos_capas "$tmp/hmap.png"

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
