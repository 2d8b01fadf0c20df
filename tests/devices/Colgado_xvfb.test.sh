#!/bin/bash
# A track download from an MLR receiver that hangs up as soon as the line opens, in
# the real program under Xvfb: the download gives way within seconds to a box, and
# the program's log says the device closed the line, not that nobody answered.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
. "$dir/Descarga_caja_xvfb.sh"
prepara_home nuevo
ini_sin_preguntas
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

/usr/bin/python3 "$dir/../tools/sim/mlr_sim.py" "$dir/protocols/fixtures/mlr.json" --fault hangup >"$tmp/ruta" &
simulador=$!
trap 'kill $simulador 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/ruta" ] && break; sleep 0.1; done
pty=$(head -1 "$tmp/ruta")
descarga_hasta_caja MLR "$pty" 19200 colgado
guarda_capturas colgado
grep -qs "The device closed the line" "$home/zarvogps.log" ||
    falla "the program's log does not say that the device closed the line"
grep -qs "No GPS answered" "$home/zarvogps.log" && falla "the program's log says nobody answered"
kill "$programa" 2>/dev/null
exit $fails
