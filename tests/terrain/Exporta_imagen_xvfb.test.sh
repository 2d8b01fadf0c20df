#!/bin/bash
# Exporting a grid as an image in the program under Xvfb: the grid opened from the
# command line is expanded in the data tree (command 126), its context menu's Tools
# submenu holds "Export as an image...", whose save dialog takes a calibration name;
# the calibration then names the BMP written beside it, of one pixel a node. The
# popup is not in the accessibility tree: its entries are chosen by name with the
# keys, counted in the list zarvo-ui tree-popup prints for the grid.
# ZARVO_SCREENSHOT=PREFIX keeps the menu and the dialog.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
ini_ventana_diseno

/usr/bin/python3 "$(dirname "$0")/Rejilla_xvfb.py" "$tmp"

guarda() { [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.$1.png"; return 0; }

# The Down presses that reach the entry named $2 among the enabled entries of the
# popup list $1 at the depth of $3 blanks (below the submenu named $4 when given).
pulsaciones() {
    awk -v nombre="$2" -v sangria="$3" -v padre="${4:-}" '
        { match($0, /^ */); hondo = RLENGTH; texto = substr($0, hondo + 1) }
        hondo < sangria { dentro = (padre == "" || texto == padre); next }
        !dentro || hondo > sangria || texto == "-" || texto ~ /^\(disabled\) / { next }
        { n++ } texto == nombre { print n; exit }
        BEGIN { dentro = (padre == "") }' <<<"$1"
}
# The runner keeps its settings apart: its open tree must not open the program's.
popup=$(ZARVOGPS_HOME="$tmp/runner" QT_QPA_PLATFORM=offscreen "$bin/zarvo-ui" tree-popup --type 6 --open "$tmp/relieve.hdr" 2>/dev/null)
herramientas=$(pulsaciones "$popup" Tools 0)
exportar=$(pulsaciones "$popup" "Export as an image..." 2 Tools)
[ -n "$herramientas" ] && [ -n "$exportar" ] || { echo "FAIL: the grid's popup has no Tools > Export as an image...:"; echo "$popup"; exit 1; }

abre_principal "$tmp/relieve.hdr" || exit 1
sleep 3
comanda_programa 126
sleep 2
# The tree docks at the left: "Elevation models" is its fourth row, the grid below it.
xdotool mousemove 58 121 click 1
sleep 1
xdotool mousemove 130 139 click 1
sleep 0.5
xdotool mousemove 130 139 click 3
sleep 1.5
for _ in $(seq "$herramientas"); do xdotool key Down; done
xdotool key Right
for _ in $(seq $((exportar - 1))); do xdotool key Down; done
sleep 1
captura root "$tmp/s.png"; guarda menu
xdotool key Return
sleep 3
captura root "$tmp/s.png"; guarda dialog
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$tmp/export.imp"
xdotool key Return
for _ in $(seq 50); do [ -s "$tmp/export.BMP" ] && break; sleep 0.2; done
sleep 1
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null

grep -q '^Bitmap=export.BMP' "$tmp/export.imp" 2>/dev/null ||
    { echo "FAIL: the calibration names no BMP: $(cat "$tmp/export.imp" 2>/dev/null)"; fails=1; }
tamano=$(gdalinfo "$tmp/export.BMP" 2>/dev/null | awk '/^Size is/ { print $3 $4 }')
[ "$tamano" = "300,300" ] || { echo "FAIL: the BMP is ${tamano:-missing}, not 300 x 300"; fails=1; }
exit $fails
