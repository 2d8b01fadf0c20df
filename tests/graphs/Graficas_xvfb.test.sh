# The track graphs frame in the real window under Xvfb, with tri.igc open: the graph
# command docks it under the map; a select drag on the chart fills the selected
# section (navy) and marks it on the map; a cursor from the context menu draws its
# two blue lines; the 3-D button turns the chart into ribbons. The pictures stay in
# the test's settings folder (graficas_*.png).
source "$ZARVO_SOURCE_DIR/tests/app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf '[Graficas]\nParamX_Graficas=0\n' >>"$home/gps.ini"

# How many pixels of the colour (r,g,b, each within 40) lie in the box x0,y0,x1,y1.
cuenta() {
    /usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
x0, y0, x1, y1 = (int(v) for v in sys.argv[2].split(","))
r, g, b = (int(v) for v in sys.argv[3].split(","))
n = 0
for y in range(y0, y1):
    for x in range(x0, x1):
        p = im.getpixel((x, y))
        n += abs(p[0] - r) <= 40 and abs(p[1] - g) <= 40 and abs(p[2] - b) <= 40
print(n)' "$@"
}

espera() { sleep "${1:-1}"; }

abre_principal "$ZARVO_TESTDATA/flights/tri.igc" || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
espera
captura root "$home/graficas_antes.png"
comanda_programa 703
espera 2
captura root "$home/graficas_frame.png"
# The chart under the map: the grey frame of its plot, which the map does not have,
# and a long black curve inside it.
n=$(cuenta "$home/graficas_frame.png" 100,470,980,490 128,128,128)
[ "$n" -gt 500 ] || { echo "FAIL: no plot frame in the graph frame ($n pixels)"; fails=1; }
n=$(cuenta "$home/graficas_antes.png" 100,470,980,490 128,128,128)
[ "$n" -lt 100 ] || { echo "FAIL: a plot frame before the graph command ($n pixels)"; fails=1; }
n=$(cuenta "$home/graficas_frame.png" 100,490,980,640 0,0,0)
[ "$n" -gt 600 ] || { echo "FAIL: no curve in the graph frame ($n pixels)"; fails=1; }

xdotool mousemove 350 560 mousedown 1 mousemove 450 560 mousemove 600 560 mouseup 1
espera
captura root "$home/graficas_seleccion.png"
n=$(cuenta "$home/graficas_seleccion.png" 340,470,610,660 0,0,128)
[ "$n" -gt 2000 ] || { echo "FAIL: no selected section on the chart ($n pixels)"; fails=1; }

xdotool mousemove 750 560 click 3
espera 0.7
xdotool key Down Down Down Down Down Down Down Down Down Return
espera
captura root "$home/graficas_cursor.png"
n=$(cuenta "$home/graficas_cursor.png" 740,470,760,660 0,0,255)
[ "$n" -gt 100 ] || { echo "FAIL: no cursor line on the chart ($n pixels)"; fails=1; }

xdotool mousemove 58 441 click 1
espera 1.5
captura root "$home/graficas_3d.png"
# The ribbons behind the curve: grey, half way from its black to white.
n=$(cuenta "$home/graficas_3d.png" 100,480,980,640 127,127,127)
[ "$n" -gt 1000 ] || { echo "FAIL: no 3-D ribbons ($n pixels)"; fails=1; }
kill "$programa" 2>/dev/null
exit $fails
