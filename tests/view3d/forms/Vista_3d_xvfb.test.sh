#!/bin/bash
# The 3-D view in the real program under Xvfb with tri.igc: command 112 opens the
# 3-D frame (floating at its stored default place), a mouse drag by xdotool gives
# the picture that zarvo-3d events gives for the same drag, docking the frame keeps
# the camera and the terrain (the docked picture equals the runner's after the same
# drag and a resize to the docked size: a resize regenerates no terrain layer), the
# 2-D map shows the outlines of the 3-D terrain's layers, and the program idles
# while nothing moves.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
command -v compare >/dev/null || { echo "ImageMagick missing"; exit 77; }
prepara_home nuevo
ini_sin_preguntas
# The terrain as lines over an ocean of the sky's colour: the view is found by that
# colour, and the lines show the camera.
printf '[3D]\nModo_Render_3D=3\nOcean_Color=16763040\n[3Dlights]\nluces_activadas=0\n' >>"$home/gps.ini"
tri="$ZARVO_TESTDATA/flights/tri.igc"

# The rectangle "W H X Y" of the view's sky colour in a screenshot.
zona_cielo() {
    /usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
cielo = (159, 199, 254)
# The box of every pixel of the sky colour.
caja = Image.frombytes("L", im.size, bytes(255 if p == cielo else 0 for p in im.getdata())).getbbox()
if not caja: sys.exit(1)
x0, y0, x1, y1 = caja
print(x1 - x0, y1 - y0, x0, y0)' "$1"
}

# Captures the screen as NAME.png and compares the view's rectangle with the runner's
# picture of the drag script at that size; with a second argument (the floating
# view's size) the runner drags at that size and then resizes the view to the
# captured size, as docking does. A loaded machine may still be drawing the
# view, so the capture is taken again for a few seconds before the pictures differ.
compara_con_runner() {
    local nombre="$1" flotante="${2:-}" zona ancho alto x y ae="" tamanyo="" intento
    for intento in $(seq 8); do
        [ "$intento" -gt 1 ] && sleep 1
        captura root "$tmp/$nombre.png"
        zona=$(zona_cielo "$tmp/$nombre.png") || continue
        read -r ancho alto x y <<<"$zona"
        convert "$tmp/$nombre.png" -crop "${ancho}x${alto}+${x}+${y}" +repage "$tmp/$nombre-vista.png"
        if [ "$tamanyo" != "${ancho}x${alto}" ]; then
            tamanyo="${ancho}x${alto}"
            cp "$tmp/guion" "$tmp/$nombre-guion"
            [ -n "$flotante" ] && echo "size $ancho $alto" >>"$tmp/$nombre-guion"
            QT_QPA_PLATFORM=offscreen "$bin/zarvo-3d" events "$tmp/$nombre-guion" --size "${flotante:-$tamanyo}" "$tri" \
                "$tmp/$nombre-runner.png" >"$tmp/$nombre-camara" 2>>"$tmp/err" || { echo "FAIL $nombre: runner"; fails=1; return; }
        fi
        ae=$(compare -metric AE -fuzz 2% "$tmp/$nombre-vista.png" "$tmp/$nombre-runner.png" null: 2>&1)
        [[ "$ae" =~ ^[0-9]+$ ]] && [ "$ae" -le 50 ] && return
    done
    [ -n "$tamanyo" ] || { echo "FAIL $nombre: no 3-D view on the screen"; fails=1; return; }
    echo "FAIL $nombre: the view differs from zarvo-3d events in $ae pixels ($zona)"; fails=1
}

abre_principal "$tri" || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
comanda_programa 112
sleep 3
captura root "$tmp/abierta.png"
zona=$(zona_cielo "$tmp/abierta.png") || { echo "FAIL: command 112 shows no 3-D view"; exit 1; }
read -r ancho alto x y <<<"$zona"
# The 2-D map shows the ground of the 3-D terrain's layers: their extents in blue,
# their inner rectangles in cyan.
/usr/bin/python3 -c '
import sys
from PIL import Image
datos = list(Image.open(sys.argv[1]).convert("RGB").getdata())
for color in ((0, 0, 255), (0, 255, 255)):
    if datos.count(color) < 200: sys.exit("FAIL: the 2-D map shows no layer outline in %s" % (color,))' "$tmp/abierta.png" || fails=1
# The drag in the view's own pixels, then on the screen.
px=$((ancho / 2)) py=$((alto / 2))
printf 'press %d %d\nmove %d %d\nmove %d %d\nmove %d %d\nrelease %d %d\n' \
    $px $py $((px + 10)) $((py - 5)) $((px + 30)) $((py - 20)) $((px + 50)) $((py - 50)) $((px + 50)) $((py - 50)) \
    >"$tmp/guion"
xdotool mousemove $((x + px)) $((y + py)) sleep 0.3 mousedown 1 sleep 0.2 \
    mousemove $((x + px + 10)) $((y + py - 5)) sleep 0.2 mousemove $((x + px + 30)) $((y + py - 20)) sleep 0.2 \
    mousemove $((x + px + 50)) $((y + py - 50)) sleep 0.2 mouseup 1 sleep 1
compara_con_runner arrastre
[ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/arrastre.png" "$ZARVO_SCREENSHOT"

# Nothing moves: the program takes next to no processor time.
antes=$(awk '{ print $14 + $15 }' "/proc/$programa/stat" 2>/dev/null || echo 0)
sleep 2
despues=$(awk '{ print $14 + $15 }' "/proc/$programa/stat" 2>/dev/null || echo 0)
ticks=$(getconf CLK_TCK)
[ $((despues - antes)) -le $((ticks / 2)) ] || { echo "FAIL: busy while idle: $((despues - antes)) ticks in 2 s"; fails=1; }

# Docked again from the floating window's menu: the same camera at the docked size.
xdotool mousemove $((x + 13)) $((y - 43)) click 1 sleep 1 mousemove $((x + 60)) $((y - 25)) click 1 sleep 3
compara_con_runner acoplada "${ancho}x${alto}"
read -r ancho2 _ x2 _ <<<"$(zona_cielo "$tmp/acoplada.png")"
[ "$x2" != "$x" ] || { echo "FAIL: the frame did not move when docked"; fails=1; }
[ -n "${ZARVO_SCREENSHOT_DOCK:-}" ] && cp "$tmp/acoplada.png" "$ZARVO_SCREENSHOT_DOCK"
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
