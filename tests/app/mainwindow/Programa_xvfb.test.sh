#!/bin/bash
# The program under Xvfb: its main window comes up titled with the product name,
# and its map area, found by its magenta background, shows what the headless
# renderer draws of the file of its command line at that size; a second start with
# a file hands it to the running one and ends at once.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home
ini_mapa_magenta

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    # Once the track is drawn, the map area equals the render in 99 % of its
    # pixels, and the drawn pixels lie where the render has them. The screen is
    # taken again until then.
    bien() { echo "$1" | awk '$1 == "map" && $5 >= 0.99 && $7 >= 0.9 { ok = 1 } END { exit !ok }'; }
    resultado=""
    for _ in $(seq 40); do
        sleep 0.3
        captura "$w" "$tmp/screen.png" || continue
        resultado=$(/usr/bin/python3 "$(dirname "$0")/Compara_mapa.py" "$tmp/screen.png" "$bin" \
            "$ZARVO_TESTDATA/flights/tri.igc" "$tmp" 2>&1)
        bien "$resultado" && break
    done
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/screen.png" "$ZARVO_SCREENSHOT"
    echo "$resultado"
    bien "$resultado" || { echo "FAIL: the map area differs from the render: $resultado"; fails=1; }
    # The running instance takes the file; the second process shows no window.
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    if ! timeout 20 "$bin/zarvogps" "$ZARVO_TESTDATA/flights/tri.igc" >"$tmp/out2" 2>"$tmp/err2"; then
        echo "FAIL: the hand-off did not end with 0"; cat "$tmp/err2"; fails=1
    fi
    n=$(xdotool search --onlyvisible --name '^ZarvoGPS' | wc -l)
    [ "$n" = 1 ] || { echo "FAIL: $n windows after the hand-off"; fails=1; }
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
