#!/bin/bash
# Save As in a real window under Xvfb: the waypoints opened from the command line are
# saved as GPX under a new name typed into the file dialog, which offers GPX among
# its formats; the original file keeps its bytes and its folder.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

mkdir -p "$tmp/orig" "$tmp/nuevo"
cp "$ZARVO_TESTDATA/gpsbabel/ozi.wpt" "$tmp/orig/"
sum_antes=$(md5sum <"$tmp/orig/ozi.wpt")

if abre_principal "$tmp/orig/ozi.wpt"; then
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    # The automation request waits while the dialog is open: it goes on meanwhile.
    comanda_programa 407 &
    peticion=$!
    if enfoca '^Save the waypoints as'; then
        sleep 0.5
        captura root "$tmp/dialogo.png"
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/dialogo.png" "$ZARVO_SCREENSHOT"
        xdotool key ctrl+a && xdotool type --delay 30 "$tmp/nuevo/marcas.gpx" && xdotool key Return
    else
        fails=1
    fi
    wait "$peticion"
    for _ in $(seq 50); do [ -s "$tmp/nuevo/marcas.gpx" ] && break; sleep 0.1; done
    grep -q '<wpt' "$tmp/nuevo/marcas.gpx" 2>/dev/null || { echo "FAIL: no GPX waypoints written"; fails=1; }
    [ "$(md5sum <"$tmp/orig/ozi.wpt")" = "$sum_antes" ] || { echo "FAIL: the original changed"; fails=1; }
    [ "$(ls "$tmp/orig")" = "ozi.wpt" ] || { echo "FAIL: files beside the original: $(ls "$tmp/orig")"; fails=1; }
    if command -v gpsbabel >/dev/null; then
        a=$(gpsbabel -i ozi -f "$tmp/orig/ozi.wpt" -o unicsv -F - | cut -d, -f2,3 | tail -n +2)
        b=$(gpsbabel -i gpx -f "$tmp/nuevo/marcas.gpx" -o unicsv -F - | cut -d, -f2,3 | tail -n +2)
        [ -n "$a" ] && [ "$a" = "$b" ] || { echo "FAIL: gpsbabel reads other positions from the GPX"; fails=1; }
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
