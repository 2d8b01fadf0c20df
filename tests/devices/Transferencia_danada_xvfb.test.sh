#!/bin/bash
# A damaged track dump in the device wait dialog under Xvfb: an MLR receiver whose
# dump takes in a burst of 0xFF bytes; the dialog's failure box names the damaged
# record, and no file is written.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 "$dir/../tools/sim/mlr_sim.py" "$dir/protocols/fixtures/mlr.json" --damage ff:20:12 >"$tmp/ruta" &
simulador=$!
trap 'kill $simulador 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/ruta" ] && break; sleep 0.1; done
pty=$(head -1 "$tmp/ruta")

timeout 60 "$bin/zarvo-device" download-tracks --dialog --port "$pty" --protocol MLR --baud 19200 "$tmp/salida.igc" \
    >"$tmp/out" 2>"$tmp/err" &
dev=$!
enfoca '^GPS communication$' || fails=$((fails + 1))
dialogo=$(xdotool search --onlyvisible --name '^GPS communication$' | head -1)
# The failure's box: another window of that title.
caja=""
for _ in $(seq 200); do
    caja=$(xdotool search --onlyvisible --name '^GPS communication$' | grep -vx "$dialogo" | head -1)
    [ -n "$caja" ] && break
    sleep 0.1
done
[ -n "$caja" ] || { echo "no failure box"; fails=$((fails + 1)); }
sleep 0.5
captura root "$home/transferencia_danada.png" || { echo "no picture of the failure"; fails=$((fails + 1)); }
xdotool windowfocus --sync "$caja" 2>/dev/null
xdotool key Return
wait $dev
rc=$?
[ $rc -eq 1 ] || { echo "exit $rc, expected 1"; fails=$((fails + 1)); }
grep -qx 'error: Damaged transfer, record 1: the time 2116-02-12 06:28:15 is impossible' "$tmp/err" ||
    { echo "stderr: $(cat "$tmp/err")"; fails=$((fails + 1)); }
[ -e "$tmp/salida.igc" ] && { echo "a file was left"; fails=$((fails + 1)); }
exit $fails
