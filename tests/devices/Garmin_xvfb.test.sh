#!/bin/bash
# A Garmin track download in the wait dialog of a real window under Xvfb: the
# dialog names the receiver the identification found and shows the progress; the
# whole track is saved when it ends. An upload of that track asks how the receiver
# is to keep it; OK takes the preselected saved track.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 "$dir/Sirve_dispositivo.py" --garmin --baudios 9600 --puntos 600 "$tmp/ruta" &
simulador=$!
trap 'kill $simulador 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/ruta" ] && break; sleep 0.1; done
pty=$(cat "$tmp/ruta")

timeout 120 "$bin/zarvo-device" download-tracks --dialog --port "$pty" --protocol Garmin "$tmp/salida.gpx" \
    >"$tmp/out" 2>"$tmp/err" &
dev=$!
enfoca '^GPS communication$' || fails=$((fails + 1))
sleep 3
captura root "$home/garmin_descarga.png" || { echo "no picture of the dialog"; fails=$((fails + 1)); }
wait $dev
rc=$?
[ $rc -eq 0 ] || { echo "exit $rc: $(cat "$tmp/err")"; fails=$((fails + 1)); }
grep -qx 'tracks 1 points 600' "$tmp/out" || { echo "stdout: $(cat "$tmp/out")"; fails=$((fails + 1)); }
[ "$(grep -c '<trkpt' "$tmp/salida.gpx")" = 600 ] || { echo "the saved track is not whole"; fails=$((fails + 1)); }

timeout 120 "$bin/zarvo-device" upload-tracks --dialog --port "$pty" --protocol Garmin "$tmp/salida.gpx" \
    >"$tmp/out" 2>"$tmp/err" &
dev=$!
enfoca '^ZarvoGPS$' || fails=$((fails + 1))
sleep 1
captura root "$home/garmin_pregunta.png"
xdotool key Return
wait $dev
rc=$?
[ $rc -eq 0 ] || { echo "upload exit $rc: $(cat "$tmp/err")"; fails=$((fails + 1)); }
grep -qx 'tracks 1 points 600' "$tmp/out" || { echo "upload stdout: $(cat "$tmp/out")"; fails=$((fails + 1)); }
exit $fails
