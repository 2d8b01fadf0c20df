#!/bin/bash
# A chart whose calibration is turned about 2 degrees from north, opened in the
# program under Xvfb: the view shows its black and white blocks (a turned chart is
# drawn, not left out).
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
chart="$(dirname "$0")/data/ozi/cuatro_utm31.map"

lanza_programa "$chart"
[ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
sleep 3
captura root "$tmp/x.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null

/usr/bin/python3 - "$tmp/x.png" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("L")).astype(int)[150:600, 200:800]
dark = a < 80
share = dark.mean()
print(f"dark share {share:.3f}")
# Half the blocks are black.
sys.exit(0 if 0.3 < share < 0.7 else 1)
PY
exit $((fails > 0))
