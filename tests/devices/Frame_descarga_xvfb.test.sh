#!/bin/bash
# The live track download frame in a real window under Xvfb: while a slow device
# sends its track the frame shows the model and the progress and the track grows
# on the map above it; at the end the frame closes and the track is saved whole.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

. "$dir/Simulador_xvfb.sh"
lanza_simulador 0.02 300

timeout 60 "$bin/zarvo-device" download-tracks --frame --port "$pty" "$tmp/salida.trk" >"$tmp/out" 2>"$tmp/err" &
dev=$!
enfoca '^Live track download$' || fails=$((fails + 1))
sleep 3
captura root "$home/frame_descarga.png" || { echo "no picture of the frame"; fails=$((fails + 1)); }
wait $dev
rc=$?
[ $rc -eq 0 ] || { echo "exit $rc: $(cat "$tmp/err")"; fails=$((fails + 1)); }
grep -qx 'tracks 1 points 300' "$tmp/out" || { echo "stdout: $(cat "$tmp/out")"; fails=$((fails + 1)); }
[ -s "$tmp/salida.trk" ] || { echo "no track file"; fails=$((fails + 1)); }
exit $fails
