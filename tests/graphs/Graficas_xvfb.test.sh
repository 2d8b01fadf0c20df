# The track graphs frame in the real window under Xvfb, with tri.igc open: the graph
# command docks it under the map; a select drag on the chart fills the selected
# section (navy) and marks it on the map; a cursor from the context menu draws its
# two blue lines; the 3-D button turns the chart into ribbons. The pictures stay in
# the test's settings folder (graficas_*.png).
source "$ZARVO_SOURCE_DIR/tests/graphs/Graficas_xvfb_comun.sh"
abre_tri || exit 1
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
