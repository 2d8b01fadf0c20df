#!/bin/bash
# Save As in a real window under Xvfb: the waypoints opened from the command line are
# saved as GPX, chosen among the file dialog's formats, under a new name typed
# there; the original file keeps its bytes and its folder, and gpsbabel reads the
# same positions from both.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

mkdir -p "$tmp/orig" "$tmp/nuevo"
cp "$ZARVO_TESTDATA/gpsbabel/ozi.wpt" "$tmp/orig/"
sum_antes=$(md5sum <"$tmp/orig/ozi.wpt")

if abre_principal "$tmp/orig/ozi.wpt"; then
    pide_comanda_dialogo 407
    if enfoca '^Save the waypoints as'; then
        sleep 0.5
        captura root "$tmp/dialogo.png"
        # The format is chosen from the list of the dialog's types, which holds GPX
        # (the seventh), and the name is typed without an extension: the type gives it.
        xdotool key Tab alt+Down && sleep 0.5 && captura root "$tmp/formatos.png"
        xdotool key Down Down Down Down Down Down Return && sleep 0.3
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/dialogo.png" "$ZARVO_SCREENSHOT" &&
            cp "$tmp/formatos.png" "$ZARVO_SCREENSHOT.formats.png"
        xdotool key alt+n ctrl+a && xdotool type --delay 30 "$tmp/nuevo/marcas" && xdotool key Return
    else
        fails=1
    fi
    wait "$peticion"
    for _ in $(seq 50); do [ -s "$tmp/nuevo/marcas.GPX" ] && break; sleep 0.1; done
    grep -q '<wpt' "$tmp/nuevo/marcas.GPX" 2>/dev/null || { echo "FAIL: no GPX waypoints written"; fails=1; }
    [ "$(md5sum <"$tmp/orig/ozi.wpt")" = "$sum_antes" ] || { echo "FAIL: the original changed"; fails=1; }
    [ "$(ls "$tmp/orig")" = "ozi.wpt" ] || { echo "FAIL: files beside the original: $(ls "$tmp/orig")"; fails=1; }
    if command -v gpsbabel >/dev/null; then
        a=$(gpsbabel -i ozi -f "$tmp/orig/ozi.wpt" -o unicsv -F - | cut -d, -f2,3 | tail -n +2)
        b=$(gpsbabel -i gpx -f "$tmp/nuevo/marcas.GPX" -o unicsv -F - | cut -d, -f2,3 | tail -n +2)
        # The same positions, to the waypoint files' own rounding (1e-5 degrees).
        if [ -z "$a" ] || [ "$(echo "$a" | wc -l)" != "$(echo "$b" | wc -l)" ] ||
            ! paste -d, <(echo "$a") <(echo "$b") | awk -F, '
                function d(x) { return x < 0 ? -x : x }
                d($1 - $3) > 1e-5 || d($2 - $4) > 1e-5 { bad = 1 } END { exit bad }'; then
            echo "FAIL: gpsbabel reads other positions from the GPX"; diff <(echo "$a") <(echo "$b") | head; fails=1
        fi
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
