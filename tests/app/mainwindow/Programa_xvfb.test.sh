#!/bin/bash
# The program under Xvfb: its main window comes up titled with the product name
# and draws the track named on its command line, and a second start with a file
# hands it to the running one and ends at once.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
. "$(dirname "$0")/Xvfb_comun.sh"
unset XDG_RUNTIME_DIR
home=${ZARVOGPS_HOME:?}
mkdir -p "$home"
printf '[Windows]\nMostrar_Aviso_Cerrar=0\n' >"$home/gps.ini"

timeout 60 "$bin/zarvogps" "$ZARVO_TESTDATA/flights/tri.igc" >"$tmp/out" 2>"$tmp/err" &
programa=$!
w=$(timeout 30 xdotool search --sync --onlyvisible --name '^ZarvoGPS' | head -1)
if [ -z "$w" ]; then
    echo "FAIL: no window titled ZarvoGPS"; cat "$tmp/err"; fails=1
else
    # The track opened from the command line is drawn: dark or coloured pixels on
    # the white map, away from the scale bar in the bottom-right corner. New tracks
    # take a random colour, so no single colour is looked for.
    pintado=0
    for _ in $(seq 30); do
        sleep 0.3
        import -window "$w" "$tmp/screen.png" 2>/dev/null || continue
        n=$(/usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
px = im.load()
print(sum(1 for y in range(30, h - 30) for x in range(w)
          if not (x > w - 160 and y > h - 90) and min(px[x, y]) < 200))' "$tmp/screen.png")
        [ "$n" -gt 200 ] && { pintado=1; break; }
    done
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/screen.png" "$ZARVO_SCREENSHOT"
    [ $pintado = 1 ] || { echo "FAIL: the track of the command line is not drawn"; fails=1; }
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
