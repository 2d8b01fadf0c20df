#!/bin/bash
# A polygon edited in a real window under Xvfb: drawn with four clicks (1605), a hole
# cut at a click inside it (1643), then a freehand stroke (1629) dragged with xdotool
# from inside it out and back, added to it through the question of the ways to apply
# it. The map saved on leaving holds the polygon grown by the stroke and the hole as a
# ring of its own.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_mapa_magenta
sed -i 's/^\[Windows\]$/[Windows]\nVer_Hints_Mapa=0/' "$home/gps.ini"

printf 'ID,LAYER,KIND,NAME,WKT\n0,0,4,Frame,"LINESTRING (2.10 41.30, 2.20 41.30, 2.20 41.38, 2.10 41.38, 2.10 41.30)"\n' \
    >"$tmp/marco.csv"
"$bin/zarvo-vmap" tools "$tmp/marco.csv" "$tmp/nuevo.mpv" order >/dev/null || { echo "FAIL: no map made"; exit 1; }

falla() { echo "FAIL: $*"; fails=1; }
# The map area: where the magenta background lies in the picture.
area() {
    /usr/bin/python3 - "$1" <<'FIN'
import sys
import numpy as np
from PIL import Image
im = np.asarray(Image.open(sys.argv[1]).convert("RGB"))
ys, xs = np.nonzero(np.all(im == [255, 0, 255], axis=2))
print(xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1) if len(xs) else print("")
FIN
}
clic() { xdotool mousemove --window "$w" "$1" "$2" && sleep 0.2 && xdotool click 1; sleep 0.3; }

if abre_principal "$tmp/nuevo.mpv"; then
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    comanda_programa 362
    sleep 2
    comanda_programa 106
    sleep 1
    captura "$w" "$tmp/inicio.png"
    read -r x0 y0 ancho alto <<<"$(area "$tmp/inicio.png")"
    if [ -z "${alto:-}" ]; then
        falla "no map area in the window"
    else
        cx=$((x0 + ancho / 2)) cy=$((y0 + alto / 2))
        comanda_programa 1605
        xdotool windowfocus --sync "$w" 2>/dev/null
        for p in "-150 -100" "150 -100" "150 100" "-150 100"; do
            read -r dx dy <<<"$p"
            clic $((cx + dx)) $((cy + dy))
        done
        xdotool mousemove --window "$w" 2 2
        sleep 0.5
        captura "$w" "$tmp/poligono.png"
        # Drawing ends (1635); the hole at a click inside: a triangle 1 km to the north
        # and east of it.
        comanda_programa 1635
        clic $((cx - 100)) $((cy + 50))
        comanda_programa 1643
        sleep 1
        captura "$w" "$tmp/agujero.png"
        # The stroke starts inside the polygon and leaves it eastwards.
        comanda_programa 1629
        xdotool mousemove --window "$w" $((cx + 110)) $((cy - 40))
        sleep 0.2
        xdotool mousedown 1
        for p in "150 -60" "190 -60" "230 -20" "230 30" "190 50" "150 50" "110 40"; do
            read -r dx dy <<<"$p"
            xdotool mousemove --window "$w" $((cx + dx)) $((cy + dy))
            sleep 0.2
        done
        xdotool mouseup 1
        # The question of the ways to apply it: the first one (add) is chosen.
        pregunta=""
        for _ in $(seq 50); do
            pregunta=$(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null | grep -vx "$w" | head -1)
            [ -n "$pregunta" ] && break
            sleep 0.1
        done
        if [ -z "$pregunta" ]; then
            falla "no question after the stroke"
        else
            sleep 0.3
            captura root "$tmp/pregunta.png"
            xdotool windowfocus --sync "$pregunta" key Return
        fi
        sleep 1
        xdotool mousemove --window "$w" 2 2
        sleep 0.5
        captura "$w" "$tmp/trazo.png"
        /usr/bin/python3 - "$tmp/poligono.png" "$tmp/agujero.png" "$tmp/trazo.png" <<'FIN' || falla "the window did not change"
import sys
import numpy as np
from PIL import Image
a, b, c = (np.asarray(Image.open(f).convert("RGB")) for f in sys.argv[1:4])
ok = a.shape == b.shape == c.shape and (a != b).any() and (b != c).any()
print("pictures change at each step" if ok else "a step left the picture as it was")
sys.exit(0 if ok else 1)
FIN
        if [ -n "${ZARVO_SCREENSHOT:-}" ]; then
            for f in poligono agujero pregunta trazo; do cp "$tmp/$f.png" "${ZARVO_SCREENSHOT%.png}_$f.png"; done
        fi
        sale_guardando || falla "no save-changes dialog on leaving"
        "$bin/zarvo-vmap" convert "$tmp/nuevo.mpv" "$tmp/ventana.zna" >/dev/null 2>&1 || falla "the saved map does not read"
        "$bin/zarvo-vmap" dump "$tmp/ventana.zna" >"$tmp/ventana.txt" 2>&1
        # The polygon: its ring with the stroke's points added, and the hole's ring of 4.
        /usr/bin/python3 - "$tmp/ventana.txt" <<'FIN' || falla "the saved polygon: $(cat "$tmp/ventana.txt")"
import re, sys
for linea in open(sys.argv[1]):
    if "POLYGON" not in linea:
        continue
    anillos = [len(re.findall(r"-?\d+\.\d+ -?\d+\.\d+", r)) for r in re.findall(r"\(([^()]*)\)", linea)]
    ok = len(anillos) == 2 and sorted(anillos)[0] == 4 and sorted(anillos)[1] > 5
    print("rings", anillos)
    sys.exit(0 if ok else 1)
print("no polygon")
sys.exit(1)
FIN
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
