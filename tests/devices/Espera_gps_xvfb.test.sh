#!/bin/bash
# The device wait dialog in a real window under Xvfb: a slow track download shows
# the device's model, the progress and the time left; Escape cancels it, the port
# is closed while the failure is shown, and no file is left.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

. "$dir/Simulador_xvfb.sh"
lanza_simulador 0.03 400

# Whether the runner holds the device open.
abierto() { ls -l "/proc/$1/fd" 2>/dev/null | grep -q -- "-> $pty\$"; }

timeout 60 "$bin/zarvo-device" download-tracks --dialog --port "$pty" "$tmp/salida.trk" >"$tmp/out" 2>"$tmp/err" &
dev=$!
enfoca '^GPS communication$' || fails=$((fails + 1))
dialogo=$(xdotool search --onlyvisible --name '^GPS communication$' | head -1)
runner=$(pgrep -P $dev)
sleep 3
captura root "$home/espera_gps.png" || { echo "no picture of the dialog"; fails=$((fails + 1)); }
abierto "$runner" || { echo "the port is not open during the download"; fails=$((fails + 1)); }
xdotool key Escape
# The failure's box, another window of that title: the worker has ended and closed
# the port.
caja=""
for _ in $(seq 100); do
    caja=$(xdotool search --onlyvisible --name '^GPS communication$' | grep -vx "$dialogo" | head -1)
    [ -n "$caja" ] && break
    sleep 0.1
done
[ -n "$caja" ] || { echo "no failure box after Escape"; fails=$((fails + 1)); }
sleep 0.5
captura root "$home/espera_gps_cancelada.png"
abierto "$runner" && { echo "the port is still open after cancelling"; fails=$((fails + 1)); }
xdotool windowfocus --sync "$caja" 2>/dev/null
xdotool key Return
wait $dev
rc=$?
[ $rc -eq 1 ] || { echo "exit $rc, expected 1"; fails=$((fails + 1)); }
grep -qx 'error: Cancelled by the user' "$tmp/err" || { echo "stderr: $(cat "$tmp/err")"; fails=$((fails + 1)); }
[ -e "$tmp/salida.trk" ] && { echo "a file was left"; fails=$((fails + 1)); }
exit $fails
