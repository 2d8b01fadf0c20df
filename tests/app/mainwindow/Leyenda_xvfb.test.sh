#!/bin/bash
# The colour legend under Xvfb: a flight coloured by altitude shows the altitude
# ramp (with its green); choosing "Vertical speed" in the legend's own menu shows
# the climb-rate ramp at once (cyan and yellow, no green), and the unit row under
# it ends above the panel's bottom edge.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home
ini_sin_preguntas
printf '[Campos]\nColorear=6\n' >>"$home/gps.ini"

# Prints "x0 x1 abajo verde cian amarillo corte": the legend bar's columns, the last
# row of the map beside it, whether the bar has green, cyan and yellow, and the dark
# pixels of the legend panel's last row.
leyenda() {
    captura "$w" "$tmp/s.png" || return
    /usr/bin/python3 -c '
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
r, g, b = a[:, :, 0], a[:, :, 1], a[:, :, 2]
vivo = (np.max(a, axis=2) - np.min(a, axis=2)) > 150
derecha = a.shape[1] - 200
columnas = [x for x in range(derecha, a.shape[1]) if vivo[:, x].sum() > 150]
if not columnas:
    print("none"); sys.exit()
x0, x1 = columnas[0], columnas[-1]
barra = a[:, x0:x1 + 1]
filas = np.nonzero(vivo[:, x0])[0]
blanco = (r[:, x0 - 20] > 250) & (g[:, x0 - 20] > 250) & (b[:, x0 - 20] > 250)
abajo = max(y for y in range(filas[-1], a.shape[0]) if blanco[y])
def hay(f):
    return int(f(barra[:, :, 0], barra[:, :, 1], barra[:, :, 2]).sum() > 5)
verde = hay(lambda r, g, b: (r < 80) & (g > 200) & (b < 80))
cian = hay(lambda r, g, b: (r < 60) & (g > 200) & (b > 200))
amarillo = hay(lambda r, g, b: (r > 200) & (g > 200) & (b < 60))
panel = a[abajo, x0 - 10:x0 + 96]
corte = int((panel.max(axis=1) < 100).sum())
print(x0, x1, abajo, verde, cian, amarillo, corte)' "$tmp/s.png"
}

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    antes=none
    for _ in $(seq 30); do
        sleep 0.3
        antes=$(leyenda)
        [ "$antes" != none ] && [ -n "$antes" ] && break
    done
    read -r x0 x1 abajo verde _ <<<"$antes"
    if [ "$antes" = none ] || [ "$verde" != 1 ]; then
        echo "FAIL: no altitude legend at start ($antes)"; fails=1
    else
        xdotool mousemove --window "$w" $((x0 + 40)) $((abajo / 2)) click 3
        sleep 2
        # The menu: ranges, none, then the fields from Altitude, Speed, Vertical speed.
        xdotool key Down Down Down Down Down Return
        despues=""
        for _ in $(seq 20); do
            sleep 0.3
            despues=$(leyenda)
            read -r _ _ _ verde cian amarillo corte <<<"$despues"
            # A picture taken while the legend repaints may hold neither ramp.
            [ "${verde:-1}" = 0 ] && [ "${cian:-0}" = 1 ] && break
        done
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT"
        echo "legend at start: $antes; after choosing vertical speed: $despues"
        [ "$verde" = 0 ] && [ "$cian" = 1 ] && [ "$amarillo" = 1 ] ||
            { echo "FAIL: the legend does not show the climb-rate ramp"; fails=1; }
        [ "$corte" = 0 ] || { echo "FAIL: text on the legend panel's last row ($corte pixels)"; fails=1; }
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
