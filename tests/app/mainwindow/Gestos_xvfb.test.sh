#!/bin/bash
# Gestures on the program's map under Xvfb: a left drag of (100, 50) px in steps,
# then Page Down and F7 (FKeys: zoom in), done with xdotool, leave the map area as
# zarvo-view events draws it after the same gestures, in 99 % of its pixels.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home
ini_mapa_magenta
pista="$ZARVO_TESTDATA/flights/tri.igc"
compara() { /usr/bin/python3 "$(dirname "$0")/Compara_gestos.py" "$1" "$bin" "$2" "$pista" "$tmp" 2>&1; }
bien() { echo "$1" | awk '$1 == "map" && $7 >= 0.99 { ok = 1 } END { exit !ok }'; }

# The drag starts over empty map at (80, 80) and moves in ten steps.
: >"$tmp/nada.txt"
{
    echo "move 80 80"
    echo "press 80 80"
    for i in $(seq 10); do echo "move $((80 + 10 * i)) $((80 + 5 * i)) left"; done
    echo "release 180 130"
    echo "key PageDown"
    echo "key F7"
} >"$tmp/gestos.txt"

if abre_principal "$pista"; then
    # The track drawn as on start: the map area is known from then on.
    inicio=""
    for _ in $(seq 40); do
        sleep 0.3
        captura "$w" "$tmp/inicio.png" || continue
        inicio=$(compara "$tmp/inicio.png" "$tmp/nada.txt")
        bien "$inicio" && break
    done
    if ! bien "$inicio"; then
        echo "FAIL: the map at start differs: $inicio"; fails=1
    else
        read -r x0 y0 <<<"$(echo "$inicio" | awk '{ print $2, $3 }')"
        xdotool windowfocus --sync "$w" 2>/dev/null
        xdotool mousemove --window "$w" $((x0 + 80)) $((y0 + 80))
        sleep 0.2
        xdotool mousedown 1
        for i in $(seq 10); do
            sleep 0.05
            xdotool mousemove --window "$w" $((x0 + 80 + 10 * i)) $((y0 + 80 + 5 * i))
        done
        sleep 0.1
        xdotool mouseup 1
        sleep 0.3
        xdotool key Next
        sleep 0.3
        xdotool key F7
        resultado=""
        for _ in $(seq 20); do
            sleep 0.3
            captura "$w" "$tmp/screen.png" || continue
            resultado=$(compara "$tmp/screen.png" "$tmp/gestos.txt")
            bien "$resultado" && break
        done
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/screen.png" "$ZARVO_SCREENSHOT" && cp "$tmp/events.png" "${ZARVO_SCREENSHOT%.png}_events.png"
        echo "$resultado"
        bien "$resultado" || { echo "FAIL: the map after the gestures differs: $resultado"; fails=1; }
        # The gestures moved the map: it is no longer the picture of the start.
        quieto=$(compara "$tmp/screen.png" "$tmp/nada.txt")
        if bien "$quieto"; then echo "FAIL: the gestures changed nothing: $quieto"; fails=1; fi
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
