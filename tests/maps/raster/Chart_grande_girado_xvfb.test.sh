#!/bin/bash
# A large chart (a 9 MB image) whose calibration is turned 3 degrees from north,
# opened in the program under Xvfb: a large image is not turned whole, it is drawn
# through a resampled piece of it turned alike, and the view shows its black and
# white blocks.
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

d, w, h, a, mpp = sys.argv[1], 2000, 1500, math.radians(3), 2.0
write_bmp(os.path.join(d, "grande.bmp"), w, h,
          lambda x, y: (0, 0, 0) if (x // 250 + y // 250) % 2 else (255, 255, 255))
def grid(x, y):
    return (x, y, 430000 + mpp * (x * math.cos(a) - y * math.sin(a)),
            4583000 - mpp * (x * math.sin(a) + y * math.cos(a)))
write_map(os.path.join(d, "grande.map"), "grande.bmp", [grid(0, 0), grid(w, 0), grid(0, h)], w, h)
PY

lanza_programa "$tmp/grande.map"
[ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
sleep 4
captura root "$tmp/x.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null
[ -n "${ZARVO_CAPTURA:-}" ] && cp "$tmp/x.png" "$ZARVO_CAPTURA"

/usr/bin/python3 - "$tmp/x.png" <<'PY' || fails=$((fails + 1))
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
