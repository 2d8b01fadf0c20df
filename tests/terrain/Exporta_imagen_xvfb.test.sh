#!/bin/bash
# Exporting a grid as an image in the program under Xvfb: the grid opened from the
# command line is expanded in the data tree (command 126), its context menu's Tools
# submenu holds "Export as an image...", whose save dialog takes a calibration name;
# the calibration then names the BMP written beside it, of one pixel a node.
# ZARVO_SCREENSHOT=PREFIX keeps the menu and the dialog.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
ini_ventana_diseno

/usr/bin/python3 "$(dirname "$0")/Rejilla_xvfb.py" "$tmp"

guarda() { [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.$1.png"; return 0; }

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
xdotool mousemove 172 353
sleep 1
captura root "$tmp/s.png"; guarda menu
xdotool mousemove 300 353 sleep 0.3 mousemove 450 353
sleep 0.5
xdotool click 1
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
