#!/bin/bash
# Command 201 in the real window under Xvfb: real time starts on a GPS streaming a
# flight on a pseudo-terminal; the view comes to the mobile, which moves with its
# live track, and the track's file is written in the tracks folder.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
mkdir -p "$home/tracks"

/usr/bin/python3 "$dir/Vuelo_nmea.py" "$tmp/pty" &
gps=$!
trap 'kill $gps 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/pty" ] && break; sleep 0.1; done
ZARVOGPS_HOME="$home" "$bin/zarvo-device" protocols --port "$(cat "$tmp/pty")" --protocol NMEA \
    --set "Directorios/Vuelos_moving_map=$home/tracks" >/dev/null || { echo "port not set"; exit 1; }

abre_principal || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
comanda_programa 201
sleep 8
captura root "$home/tiempo_real.png" || { echo "no picture"; fails=$((fails + 1)); }
# The mobile is drawn as a red disc with its label: some pure red pixels are there.
rojos=$(convert "$home/tiempo_real.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h)]' info:)
[ "${rojos:-0}" -gt 20 ] || { echo "no mobile drawn ($rojos red pixels)"; fails=$((fails + 1)); }
comanda_programa 201
sleep 2
ls "$home"/tracks/*.IGC >/dev/null 2>&1 || { echo "no live track file: $(ls "$home/tracks")"; fails=$((fails + 1)); }
kill $programa 2>/dev/null
[ "$fails" = 0 ] || cat "$tmp/err"
exit $fails
