#!/bin/bash
# The elevation brush in the program under Xvfb: a grid made by python3-gdal is
# opened and shown in its hypsometric colours; the brush (command 138) asks its
# height, a drag across the map paints the nodes under it, which show red at once;
# undo (command 1901) restores them and the colours come back. The three pictures
# are kept in the settings folder.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 "$(dirname "$0")/Rejilla_xvfb.py" "$tmp"

abre_principal "$tmp/relieve.hdr" || exit 1
sleep 3
captura root "$tmp/antes.png" || { echo "no screenshot"; exit 1; }

# The brush asks its height in a dialog, which the request waits for.
pide_comanda_dialogo 138
sleep 2
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "2500"
xdotool key Return
wait "$peticion"
sleep 1
geo=$(xdotool getwindowgeometry "$w" | awk '/Position/ { split($2, p, ","); x = p[1] } /Geometry/ { split($2, g, "x"); print x, g[1], g[2] }')
read -r wx ancho alto <<<"$geo"
cx=$((wx + ancho / 2)) cy=$((alto / 2 + 40))
xdotool mousemove "$((cx - 80))" "$cy" mousedown 1
for dx in $(seq -80 8 80); do xdotool mousemove "$((cx + dx))" "$cy"; sleep 0.05; done
xdotool mouseup 1
sleep 2
captura root "$tmp/pintado.png" || { echo "no screenshot"; exit 1; }
comanda_programa 1901
sleep 2
captura root "$tmp/deshecho.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null
for f in antes pintado deshecho; do cp "$tmp/$f.png" "${ZARVOGPS_HOME:?}/pincel_$f.png"; done

/usr/bin/python3 - "$tmp" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
tmp = sys.argv[1]
def lee(nombre):
    return np.asarray(Image.open(f"{tmp}/{nombre}.png").convert("RGB")).astype(int)
antes, pintado, deshecho = lee("antes"), lee("pintado"), lee("deshecho")
def rojos(a):
    return int(((a[:, :, 0] >= 240) & (a[:, :, 1] <= 20) & (a[:, :, 2] <= 20)).sum())
# The grid is shown in more than a few colours, and not as the blank view. Where
# the stroke painted (its box widened by 10 pixels), undo brings back the picture
# from before; elsewhere the pointed layer's highlight may cover its outline.
colores = len(np.unique(antes.reshape(-1, 3), axis=0))
ys, xs = np.nonzero((pintado[:, :, 0] >= 240) & (pintado[:, :, 1] <= 20) & (pintado[:, :, 2] <= 20))
caja = (slice(max(ys.min() - 10, 0), ys.max() + 11), slice(max(xs.min() - 10, 0), xs.max() + 11)) if len(ys) else None
cambiados = int((np.abs(deshecho[caja] - antes[caja]).max(axis=2) > 8).sum()) if caja else -1
print(f"colours before {colores}, red pixels before {rojos(antes)}, painted {rojos(pintado)}, "
      f"after undo {rojos(deshecho)}, pixels of the stroke's box not restored {cambiados}")
ok = colores > 50 and rojos(pintado) > 500 and rojos(deshecho) < 50 and rojos(antes) < 50 and cambiados == 0
sys.exit(0 if ok else 1)
PY
exit $((fails > 0))
