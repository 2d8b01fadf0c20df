# Point editing of the track graphs frame in the real window under Xvfb, with
# tri.igc open: the magnifier narrows the chart to a couple of minutes, "Editar
# punts" of the context menu shows the points of the curve as yellow markers, and
# dragging one moves it down on the chart. The pictures stay in the
# test's settings folder (edicion_*.png).
source "$ZARVO_SOURCE_DIR/tests/graphs/Graficas_xvfb_comun.sh"

# The yellow markers in the box x0,y0,x1,y1: their count, then the centre of the
# one nearest the box's middle.
amarillos() {
    /usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
x0, y0, x1, y1 = (int(v) for v in sys.argv[2].split(","))
pts = [(x, y) for y in range(y0, y1) for x in range(x0, x1)
       if (lambda p: p[0] > 200 and p[1] > 200 and p[2] < 80)(im.getpixel((x, y)))]
if not pts:
    print(0, -1, -1)
    sys.exit()
mx, my = (x0 + x1) / 2, (y0 + y1) / 2
cx, cy = min(pts, key=lambda q: abs(q[0] - mx))
col = [q for q in pts if abs(q[0] - cx) <= 2]
print(len(pts), cx, sum(q[1] for q in col) // len(col))' "$@"
}

abre_tri grafica || exit 1
# The magnifier over 30 pixels of a chart of 75 minutes: about two and a half minutes.
xdotool mousemove 183 441 click 1
espera 0.5
xdotool mousemove 500 560 mousedown 1 mousemove 515 560 mousemove 530 560 mouseup 1
espera
captura root "$home/edicion_zoom.png"
read -r n _ _ < <(amarillos "$home/edicion_zoom.png" 100,480,985,645)
[ "$n" -eq 0 ] || { echo "FAIL: markers before the editing mode ($n pixels)"; fails=1; }
# Context menu: Editar grafica, Editar punts.
xdotool mousemove 540 600 click 3
espera 0.7
xdotool key Down Down Down Down Down Down Down Down Right
espera 0.5
xdotool key Return
espera
captura root "$home/edicion_marcas.png"
read -r n x y < <(amarillos "$home/edicion_marcas.png" 100,480,985,645)
[ "$n" -gt 100 ] || { echo "FAIL: no point markers in the editing mode ($n pixels)"; fails=1; }
[ "$x" -ge 0 ] || { kill "$programa"; exit 1; }
# Dragging that marker 40 pixels down moves the point there, marked by the red dot
# of the point under the pointer.
xdotool mousemove "$x" "$y" mousedown 1 mousemove "$x" $((y + 20)) mousemove "$x" $((y + 40)) mouseup 1
espera
captura root "$home/edicion_arrastre.png"
n=$(cuenta "$home/edicion_arrastre.png" $((x - 6)),$((y + 34)),$((x + 7)),$((y + 47)) 255,0,0)
[ "$n" -gt 30 ] || { echo "FAIL: no dragged point at $x,$((y + 40)) ($n red pixels)"; fails=1; }
kill "$programa" 2>/dev/null
exit $fails
