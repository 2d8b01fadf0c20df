#!/bin/bash
# The moving map in the real window under Xvfb: real time started through the
# automation interface (request 2) on a GPS streaming a flight on a pseudo-terminal;
# the view follows the mobile (centre mode 2, track-up) and the mobile's position
# read back through the client library moves with the flight; a go-to request
# draws the line to its target.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf '[TiempoReal]\nCenterMode_MovingMap=2\nTrackUp_MovingMap=1\nUsar_Anillo_Fijo=1\nRadio_Anillo_Fijo=100\n' >>"$home/gps.ini"

/usr/bin/python3 "$dir/Vuelo_nmea.py" "$tmp/pty" &
gps=$!
trap 'kill $gps 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/pty" ] && break; sleep 0.1; done
ZARVOGPS_HOME="$home" "$bin/zarvo-device" protocols --port "$(cat "$tmp/pty")" --protocol NMEA >/dev/null ||
    { echo "port not set"; exit 1; }

posicion() {
    ZARVOGPS_HOME="$home" "$bin/zarvo-port" GetMovingMapPosition 0 2>/dev/null | awk -F= '/^lat=/ { la=$2 } /^lon=/ { lo=$2 } END { if (la != "") print la, lo }'
}

abre_principal || exit 1
for _ in $(seq 100); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
ZARVOGPS_HOME="$home" "$bin/zarvo-port" MovingMapInit >/dev/null || { echo "FAIL: request 2 refused"; fails=$((fails + 1)); }
# The first position, then one that differs from it: the flight goes on.
primera=""
for _ in $(seq 300); do primera=$(posicion); [ -n "$primera" ] && [ "$primera" != "0.00000000 0.00000000" ] && break; sleep 0.1; done
[ -n "$primera" ] || { echo "FAIL: no position read back"; fails=$((fails + 1)); }
sleep 3
captura root "$home/moving_map_1.png" || fails=$((fails + 1))
segunda=$primera
for _ in $(seq 300); do segunda=$(posicion); [ "$segunda" != "$primera" ] && break; sleep 0.1; done
[ "$segunda" != "$primera" ] || { echo "FAIL: the mobile did not move: $primera"; fails=$((fails + 1)); }
sleep 3
captura root "$home/moving_map_2.png" || fails=$((fails + 1))
# The map moved under the mobile: the two pictures differ.
distintos=$(compare -metric AE "$home/moving_map_1.png" "$home/moving_map_2.png" null: 2>&1 | cut -d' ' -f1)
[ "${distintos%.*}" -gt 50 ] 2>/dev/null || { echo "FAIL: the view did not change ($distintos pixels)"; fails=$((fails + 1)); }
# The mobile's icon (pure red) is drawn.
rojos=$(convert "$home/moving_map_2.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h)]' info:)
[ "${rojos:-0}" -gt 20 ] || { echo "FAIL: no mobile drawn ($rojos red pixels)"; fails=$((fails + 1)); }
# A go-to request (automation "S") heads the mobile for a point ahead: the line to
# the target is drawn in yellow.
ZARVOGPS_HOME="$home" "$bin/zarvo-port" Goto 1.52 42.02 Ahead >/dev/null || { echo "FAIL: go-to refused"; fails=$((fails + 1)); }
amarillos=0
for _ in $(seq 30); do
    sleep 0.5
    captura root "$home/moving_map_goto.png" || break
    amarillos=$(convert "$home/moving_map_goto.png" -fuzz 10% -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' -format '%[fx:int(mean*w*h)]' info:)
    [ "${amarillos:-0}" -gt 20 ] && break
done
[ "${amarillos:-0}" -gt 20 ] || { echo "FAIL: no target line ($amarillos yellow pixels)"; fails=$((fails + 1)); }
kill $programa 2>/dev/null
[ "$fails" = 0 ] || cat "$tmp/err"
exit $fails
