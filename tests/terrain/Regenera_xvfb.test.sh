#!/bin/bash
# A landscape that holds only its lines (level rings of a cone and a ridge cross
# through its peak) is opened in the program under Xvfb and regenerated (607), then
# saved (603): the file now answers the cone's altitudes, as the runner's landscape
# from the same lines does. A landscape whose lines cross too close together is
# regenerated too: the error box comes up, the map marks the place in red, the file
# keeps no triangles. The window's button aborts a run with the error box; a
# close that comes in while a run is on is dropped.
# ZARVO_SCREENSHOT=PREFIX keeps the pictures.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
export PYTHONPATH="$(dirname "$0")"

# lineas.py KIND OUT.txt OUT.3DR: the same lines as the runner's text and as a
# landscape file without triangles. KIND "cono" or "cruce" (two level lines that
# cross closer than 7 m apart).
cat > "$tmp/lineas.py" <<'PY'
import math, struct, sys
from Utm31 import A_GEO

tipo, texto, fichero = sys.argv[1:4]
x0, y0 = 420000.0, 4700000.0
def anillo(r, h, n):
    # It starts between the ridges: the construction cuts a ring at its first and
    # middle points, which must lie away from other lines.
    a = [math.pi / 4 + 2 * math.pi * i / n for i in range(n)] + [math.pi / 4]
    return [(x0 + r * math.cos(t), y0 + r * math.sin(t), h) for t in a]
if tipo == "cono":
    lineas = [(1, [(x0 - 980 + 20 * i, y0, 1000 - abs(980 - 20 * i)) for i in range(99)]),
              (1, [(x0, y0 - 980 + 20 * i, 1000 - abs(980 - 20 * i)) for i in range(99)])]
    lineas += [(0, anillo(1000 - h, h, 2 * max(12, int(math.pi * (1000 - h) / 20)))) for h in range(50, 1000, 50)]
else:
    lineas = [(0, [(x0 - 500 + 10 * i, y0, 100) for i in range(101)]),
              (0, [(x0 - 500 + 10 * i, y0 + 3 + 0.01 * i, 200) for i in range(101)]),
              (1, [(x0, y0 - 500 + 10 * i, 100 + i) for i in range(101)])]
with open(texto, "w") as s:
    for k, pts in lineas:
        s.write("line %d\n" % k)
        for x, y, h in pts:
            lon, lat, _ = A_GEO.TransformPoint(x, y)
            s.write("%.9f %.9f %.3f\n" % (lon, lat, h))
def cadena(t): return struct.pack("<H", len(t)) + t.encode() + b"\0"
def punto(x, y, z): return struct.pack("<ddfbc", x, y, z, 31, b"T")
b = struct.pack("<ii", 8, 0) + cadena("WGS 84") + punto(x0 - 1000, y0 - 1000, 0) + punto(x0 + 1000, y0 + 1000, 0)
b += b"\1" + struct.pack("<i", 0) + struct.pack("<i", len(lineas))
for k, pts in lineas:
    b += struct.pack("<ii", k, len(pts)) + b"".join(punto(*p) for p in pts)
open(fichero, "wb").write(b)
PY

triangulos() { "$bin/zarvo-dem" info "$1" | sed -n 's/^triangles //p'; }
guarda_foto() { [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$1" "$ZARVO_SCREENSHOT-$2.png"; }
# Keys go through the X test extension: a key sent to the box alone closes it on
# the press, and its release would reach the next window that shows.
# The visible window whose title matches, waited for up to 20 s; empty when none.
busca_ventana() {
    local v
    for _ in $(seq 100); do
        v=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$v" ] && { echo "$v"; return; }
        sleep 0.2
    done
}
# Waits up to 60 s for the regeneration window to go.
espera_fin() {
    for _ in $(seq 300); do
        [ -z "$(xdotool search --onlyvisible --name "Regenerating" 2>/dev/null)" ] && return
        sleep 0.2
    done
    echo "FAIL: the regeneration window is still up"; fails=1
}
cierra() { kill "$programa" 2>/dev/null; wait "$programa" 2>/dev/null; }

/usr/bin/python3 "$tmp/lineas.py" cono "$tmp/cono.txt" "$tmp/cono.3DR" || exit 1
"$bin/zarvo-dem" tin "$tmp/cono.txt" "$tmp/runner.3dr" > "$tmp/tin.out" || { cat "$tmp/tin.out"; exit 1; }
esperados=$(sed -n 's/^triangles //p' "$tmp/tin.out")
[ "$(triangulos "$tmp/cono.3DR")" = 0 ] || { echo "FAIL: the fixture already holds triangles"; exit 1; }

abre_principal "$tmp/cono.3DR" || exit 1
sleep 3
# The regeneration window while the worker runs; its button aborts the run, which
# ends in the error box.
pide_comanda_dialogo 607
ventana=$(busca_ventana Regenerating)
if [ -n "$ventana" ]; then
    captura root "$tmp/durante.png" && guarda_foto "$tmp/durante.png" durante
    eval "$(xdotool getwindowgeometry --shell "$ventana")"
    xdotool mousemove --window "$ventana" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
    caja=$(busca_ventana "Error en la regeneración")
    if [ -n "$caja" ]; then
        captura root "$tmp/abortada.png" && guarda_foto "$tmp/abortada.png" abortada
        xdotool key Return
    else
        echo "FAIL: no error box after the abort"; fails=1
    fi
else
    echo "FAIL: no regeneration window"; fails=1
fi
wait "$peticion"
espera_fin
# Run again to the end; a close asked for through the socket meanwhile is dropped.
comanda_programa 607
busca_ventana Regenerating > /dev/null
comanda_programa 605
espera_fin
sleep 1
captura root "$tmp/despues.png" && guarda_foto "$tmp/despues.png" despues
comanda_programa 603
sleep 1
cierra
# The saved landscape answers the cone's altitudes, 1000 m less the distance from
# the peak, as the runner's does.
/usr/bin/python3 -c '
import math
from Utm31 import A_GEO
for r, a in [(100, 0.3), (300, 2.0), (600, 4.0), (850, 5.5)]:
    lon, lat, _ = A_GEO.TransformPoint(420000 + r * math.cos(a), 4700000 + r * math.sin(a))
    print("%.9f %.9f" % (lon, lat))' > "$tmp/puntos.txt"
for f in runner.3dr cono.3DR; do
    "$bin/zarvo-dem" alt "$tmp/$f" < "$tmp/puntos.txt" > "$tmp/$f.alt"
    paste -d' ' "$tmp/$f.alt" - <<< $'900\n700\n400\n150' | awk -v f="$f" '
        { n++; if ($1 - $2 > 10 || $2 - $1 > 10) { print "FAIL: " f " answers " $1 " where the cone is " $2; e = 1 } }
        END { if (n != 4) { print "FAIL: " f " answered " n " altitudes"; e = 1 }; exit e }' || fails=1
done
echo "regenerated triangles: $(triangulos "$tmp/cono.3DR"), runner: $esperados"

# Crossings closer than 7 m: the error box under its caption; nothing is built.
/usr/bin/python3 "$tmp/lineas.py" cruce "$tmp/cruce.txt" "$tmp/cruce.3DR" || exit 1
abre_principal "$tmp/cruce.3DR" || exit 1
sleep 3
pide_comanda_dialogo 607
caja=$(busca_ventana "Error en la regeneración")
if [ -z "$caja" ]; then
    echo "FAIL: no error box after regenerating crossing lines"
    fails=1
else
    sleep 0.5
    captura root "$tmp/error.png" && guarda_foto "$tmp/error.png" error
    xdotool key Return
fi
wait "$peticion"
# The map marks where the construction stopped with a red circle.
sleep 1
captura root "$tmp/marca.png" && guarda_foto "$tmp/marca.png" marca
/usr/bin/python3 - "$tmp/marca.png" <<'PY' || fails=1
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
rojos = sum(1 for r, g, b in im.crop((w // 4, h // 4, 3 * w // 4, 3 * h // 4)).getdata() if r > 200 and g < 80 and b < 80)
print("red pixels:", rojos)
if rojos < 100:
    print("FAIL: the error position is not marked")
    sys.exit(1)
PY
comanda_programa 603
sleep 1
cierra
[ "$(triangulos "$tmp/cruce.3DR")" = 0 ] || { echo "FAIL: a failed regeneration left triangles"; fails=1; }
exit $fails
