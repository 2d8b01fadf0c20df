#!/bin/bash
# A pan of the program's map under Xvfb whose first mouse step is long (80, 40 px,
# then 20, 10 more), done with xdotool: the track moves by the whole drag, so that the
# ground grabbed at the press stays under the pointer.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home
ini_sin_preguntas

# Prints the shift (dx dy) that lays the dark pixels of the first picture's map area
# best over the second's.
desplazamiento() {
    /usr/bin/python3 -c '
import sys
import numpy as np
from PIL import Image
def tinta(f):
    a = np.asarray(Image.open(f).convert("RGB")).astype(int)[120:560, 60:760]
    return a.max(axis=2) < 80
a, b = tinta(sys.argv[1]), tinta(sys.argv[2])
mejor = (-1, 0, 0)
for dy in range(-10, 70):
    for dx in range(-10, 130):
        sa = a[max(0, -dy):a.shape[0] - max(0, dy), max(0, -dx):a.shape[1] - max(0, dx)]
        sb = b[max(0, dy):, max(0, dx):][:sa.shape[0], :sa.shape[1]]
        mejor = max(mejor, (int((sa & sb).sum()), dx, dy))
print(mejor[1], mejor[2])' "$1" "$2"
}

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    sleep 1
    captura "$w" "$tmp/antes.png"
    # The press lies on empty map, left of the track.
    xdotool mousemove --window "$w" 200 200
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove --window "$w" 280 240
    sleep 0.2
    xdotool mousemove --window "$w" 300 250
    sleep 0.2
    xdotool mouseup 1
    sleep 1.5
    captura "$w" "$tmp/despues.png"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/despues.png" "$ZARVO_SCREENSHOT"
    d=$(desplazamiento "$tmp/antes.png" "$tmp/despues.png")
    echo "track moved by $d"
    [ "$d" = "100 50" ] || { echo "FAIL: the drag of 100 50 moved the map by $d"; fails=1; }
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
