#!/bin/bash
# The graph window of command 779 in the real window under Xvfb, with tri.igc open:
# a select drag on the docked graph frame makes a selection, a right click on the
# track on the map names the track, and 779 opens the graph window on the selected
# stretch, a profile drawn in black on white under its tool bar. The pictures stay in
# the test's settings folder (grafica_old_*.png).
source "$ZARVO_SOURCE_DIR/tests/graphs/Graficas_xvfb_comun.sh"
abre_tri grafica || exit 1
xdotool mousemove 350 560 mousedown 1 mousemove 450 560 mousemove 600 560 mouseup 1
espera
captura root "$home/grafica_old_mapa.png"
# A pixel of the track on the map, which is drawn black: the first dark one met in
# the middle of the map's area (away from its scale bar).
punto=$(/usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
for y in range(150, 380, 3):
    for x in range(100, 800, 3):
        if sum(im.getpixel((x, y))) < 150:
            print(x, y)
            sys.exit()' "$home/grafica_old_mapa.png")
[ -n "$punto" ] || { echo "FAIL: no track on the map"; exit 1; }
set -- $punto
xdotool mousemove "$1" "$2" click 3
espera 0.7
xdotool key Escape
espera
comanda_programa 779
v=$(timeout 30 xdotool search --sync --onlyvisible --name '^Graphs$' | head -1)
[ -n "$v" ] || { echo "FAIL: command 779 opened no graph window"; fails=1; }
espera 1.5
captura root "$home/grafica_old_779.png"
if [ -n "$v" ]; then
    captura "$v" "$home/grafica_old_ventana.png"
    # The profile: many black pixels on a white drawing under the tool bar.
    n=$(cuenta "$home/grafica_old_ventana.png" 60,60,600,300 0,0,0)
    [ "$n" -gt 400 ] || { echo "FAIL: no profile in the graph window ($n black pixels)"; fails=1; }
    xdotool windowfocus --sync "$v" key Escape
fi
kill "$programa" 2>/dev/null
exit ${fails:-0}
