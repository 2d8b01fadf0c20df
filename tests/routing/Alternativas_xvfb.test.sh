#!/bin/bash
# Road alternatives and the on-road options page in the real window: a new route
# (command 803) on a fast map with a road network, the first click on the map puts
# its first point on a crossing and the always-on-top window "Alternativas" lists the
# roads that leave it, and a click on an arrow continues the route along its road;
# the options dialog (F9) shows the on-road navigation page.
# With ZARVO_SCREENSHOT_DIR the pictures are kept there.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf 'Mostrar_Aviso_Rutas_Cntr=0\n' >>"$home/gps.ini"
/usr/bin/python3 "$(dirname "$0")/rejilla_calles.py" "$tmp/calles.csv" 5 0.004 names
"$bin/zarvo-route" build "$tmp/calles.csv" "$tmp/calles.mpvf" >"$tmp/build" || { echo "FAIL: build"; cat "$tmp/build"; exit 1; }
abre_principal "$tmp/calles.mpvf" || exit 1
xdotool windowfocus --sync "$w"
comanda_programa 803
# The map fills the view: its centre is the middle crossing of the grid.
eval "$(xdotool getwindowgeometry --shell "$w")"
sleep 1
xdotool mousemove --window "$w" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
alternativas=$(timeout 20 xdotool search --sync --onlyvisible --name '^Alternativas$' | head -1)
[ -n "$alternativas" ] || { echo "FAIL: no window Alternativas"; cat "$tmp/err"; fails=1; }
sleep 1
captura root "$tmp/alternativas.png" || { echo "FAIL: no picture"; fails=1; }
[ -n "${ZARVO_SCREENSHOT_DIR:-}" ] && cp "$tmp/alternativas.png" "$ZARVO_SCREENSHOT_DIR/"
# A click at the end of the northern arrow (40 px up the street) continues the route
# along it: the view changes.
xdotool mousemove --window "$w" $((WIDTH / 2)) $((HEIGHT / 2 - 40)) click 1
sleep 2
captura root "$tmp/continuada.png" || { echo "FAIL: no picture"; fails=1; }
cmp -s "$tmp/alternativas.png" "$tmp/continuada.png" && { echo "FAIL: the arrow click changed nothing"; fails=1; }
[ -n "${ZARVO_SCREENSHOT_DIR:-}" ] && cp "$tmp/continuada.png" "$ZARVO_SCREENSHOT_DIR/"
# The options dialog, walked page by page.
xdotool windowfocus --sync "$w"
xdotool key Escape
xdotool key F9
opciones=$(timeout 20 xdotool search --sync --onlyvisible --name '^Options$' | head -1)
if [ -z "$opciones" ]; then
    echo "FAIL: F9 opened no options dialog"; fails=1
else
    xdotool windowfocus --sync "$opciones"
    for n in $(seq 1 40); do
        sleep 0.3
        captura "$opciones" "$tmp/options-$n.png"
        [ -n "${ZARVO_SCREENSHOT_DIR:-}" ] && cp "$tmp/options-$n.png" "$ZARVO_SCREENSHOT_DIR/"
        xdotool key Down
    done
    xdotool key Escape
fi
kill -0 "$programa" 2>/dev/null || { echo "FAIL: the program ended"; cat "$tmp/err"; fails=1; }
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
