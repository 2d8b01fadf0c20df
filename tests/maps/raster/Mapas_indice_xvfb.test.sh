#!/bin/bash
# The map commands of the index and of conversion in the program under Xvfb:
# - command 324 (asked through the automation socket) opens the file dialog of maps
#   to convert; two MAP charts chosen there and the first format of the question
#   that follows become two RMAP files beside them;
# - with the map folder indexed at the start, a rectangle drawn with the selection
#   tool (110) over the middle of the chart, away from the two waypoints that frame
#   it, and "Open the maps of the rectangle" in its popup open that chart: its
#   picture (a black and white board) then fills the middle of the view;
# - the same rectangle and "Maps of the rectangle (list)" (the popup's second item,
#   reached with the keys) show the list of the indexed maps holding it, which
#   Escape closes.
# ZARVO_SCREENSHOT=PREFIX keeps the screens looked at.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

maps="$tmp/maps"
mkdir -p "$maps"
ozi="$(dirname "$0")/data/ozi"
cp "$ozi/cuatro_utm31.png" "$maps/"
for n in a b; do cp "$ozi/cuatro_utm31.map" "$maps/$n.map"; done
printf '[Directorios]\nMaps2=%s\n' "$maps" >>"$home/gps.ini"
# Two waypoints beyond two corners of the chart: the view opens around it.
printf 'G  WGS 84\r\nU  1\r\nW  NO A 41.4000000000ºN 2.1550000000ºE 27-MAR-62 00:00:00 -9999.000000 \r\nW  SE A 41.3650000000ºN 2.2200000000ºE 27-MAR-62 00:00:00 -9999.000000 \r\n' >"$tmp/marco.wpt"

guarda() { [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.$1.png"; return 0; }

# The share of the screen's pixels inside the box x0 y0 x1 y1 that are black (the
# chart's picture is a board of black and white squares).
negros() {
    captura root "$tmp/s.png"
    /usr/bin/python3 -c '
import sys
import numpy as np
from PIL import Image
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)[y0:y1, x0:x1]
print(round(float((a.max(axis=2) < 40).mean()), 3))' "$tmp/s.png" "$@"
}

# The window of that exact title other than the main one, once shown.
dialogo() { otra_ventana "$1"; }

# A rectangle drawn with the selection tool (110) over the middle of the view
# (cx, cy), which opens the multi-selection popup at its release point.
selecciona_rectangulo() {
    comanda_programa 110
    sleep 0.5
    xdotool mousemove $((cx - 80)) $((cy - 50)) mousedown 1
    for i in $(seq 1 10); do xdotool mousemove $((cx - 80 + 16 * i)) $((cy - 50 + 10 * i)); sleep 0.05; done
    xdotool mouseup 1
    sleep 1
}

if abre_principal "$tmp/marco.wpt"; then
    sleep 2
    comanda_programa 324 &
    pedida=$!
    d=$(dialogo '^Open a map\.\.\. to convert$')
    if [ -z "$d" ]; then
        echo "FAIL: no file dialog of maps to convert"; fails=1
    else
        sleep 1
        captura root "$tmp/s.png"; guarda dialog
        xdotool windowfocus --sync "$d"
        xdotool type --delay 20 "\"$maps/a.map\" \"$maps/b.map\""
        xdotool key Return
        r=$(dialogo '^ZarvoGPS$')
        if [ -z "$r" ]; then
            echo "FAIL: no question of the format"; fails=1
        else
            sleep 1
            captura root "$tmp/s.png"; guarda format
            xdotool windowfocus --sync "$r" key Return
            for _ in $(seq 100); do [ -s "$maps/a.rmap" ] && [ -s "$maps/b.rmap" ] && break; sleep 0.2; done
            [ -s "$maps/a.rmap" ] && [ -s "$maps/b.rmap" ] || { echo "FAIL: no RMAP files: $(ls "$maps")"; fails=1; }
        fi
    fi
    wait "$pedida"

    eval "$(xdotool getwindowgeometry --shell "$w")"
    # The paint box fills most of the window below its bars: its middle is the
    # window's, a little lower.
    cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2 + 30))
    antes=$(negros $((cx - 60)) $((cy - 40)) $((cx + 60)) $((cy + 40)))
    selecciona_rectangulo
    captura root "$tmp/s.png"; guarda popup
    # The popup opens at the release point; its first item is the map search.
    xdotool mousemove $((cx + 80 + 60)) $((cy + 50 + 10)) click 1
    sleep 3
    despues=$(negros $((cx - 60)) $((cy - 40)) $((cx + 60)) $((cy + 40)))
    guarda opened
    echo "black share of the middle: before $antes, after $despues"
    /usr/bin/python3 -c "import sys; sys.exit(not (float('$antes') < 0.05 and float('$despues') > 0.3))" ||
        { echo "FAIL: the indexed chart did not open over the rectangle"; fails=1; }

    selecciona_rectangulo
    xdotool key Down Down Return
    l=$(dialogo '^Maps of the rectangle \(list\)$')
    if [ -z "$l" ]; then
        captura root "$tmp/s.png"; guarda nolist
        echo "FAIL: no list of the rectangle's maps"; fails=1
    else
        sleep 1
        captura root "$tmp/s.png"; guarda list
        xdotool windowfocus --sync "$l" key Escape
        sleep 1
        xdotool search --onlyvisible --name '^Maps of the rectangle \(list\)$' >/dev/null 2>&1 &&
            { echo "FAIL: Escape left the list open"; fails=1; }
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
