#!/bin/bash
# The program under Xvfb with a track, commands asked through the automation socket:
# the overview (109) opens and the map keeps painting (its zoom changes the scroll
# bars while the view paints); the fixed ring (212), on by default, goes off at once
# and opens its dialog when asked again; the variable rings (211) open theirs.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

# The ring dialogs are titled with the program's name: a window so named that was not
# there before the ring commands.
ventanas() {
    xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null | sort
}
otra_ventana() {
    ventanas | comm -13 "$tmp/antes" - | head -1
}
dialogo_anillo() {
    local d
    for _ in $(seq 50); do
        d=$(otra_ventana)
        [ -n "$d" ] && { echo "$d"; return; }
        sleep 0.2
    done
}

# The command opens a ring dialog, which Escape closes.
abre_anillo() {
    comanda_programa "$1"
    local d
    d=$(dialogo_anillo)
    if [ -z "$d" ]; then
        echo "FAIL: no $2-ring dialog"; fails=1; return
    fi
    [ -n "${ZARVO_SCREENSHOT:-}" ] && captura root "$ZARVO_SCREENSHOT.$3.png"
    xdotool windowfocus --sync "$d" key Escape
    sleep 1
}

sigue_vivo() {
    kill -0 "$programa" 2>/dev/null || { echo "FAIL: the program ended $1"; grep -m1 -A12 'ERROR: AddressSanitizer' "$tmp/err"; fails=1; }
}

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    sleep 1
    comanda_programa 109
    sleep 2
    sigue_vivo "after the overview"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && captura root "$ZARVO_SCREENSHOT.overview.png"

    ventanas >"$tmp/antes"
    comanda_programa 212
    sleep 1
    [ -z "$(otra_ventana)" ] ||
        { echo "FAIL: switching the fixed ring off asked a dialog"; fails=1; }
    abre_anillo 212 fixed fijo
    abre_anillo 211 variable variable
    sigue_vivo "after the ring dialogs"
fi
if grep -q 'runtime error:\|ERROR: AddressSanitizer' "$tmp/err"; then
    echo "FAIL: sanitizer report"; grep -m3 'runtime error:\|ERROR: AddressSanitizer' "$tmp/err"; fails=1
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
