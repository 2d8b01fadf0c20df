#!/bin/bash
# A track download from the Garmin protocol on a line nobody answers on, in the real
# program under Xvfb: the docked download frame gives way within seconds to a box
# that says no GPS answered on that port, naming the protocol tried.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
. "$dir/Descarga_caja_xvfb.sh"
prepara_home nuevo
ini_sin_preguntas
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

/usr/bin/python3 -c '
import sys, time
sys.path.insert(0, sys.argv[1])
from Simulador_nmea import Alimentador
d = Alimentador([])
open(sys.argv[2] + ".tmp", "w").write(d.ruta)
import os
os.rename(sys.argv[2] + ".tmp", sys.argv[2])
while True:
    time.sleep(1)' "$dir" "$tmp/pty" &
linea=$!
trap 'kill $linea 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/pty" ] && break; sleep 0.1; done
pty=$(cat "$tmp/pty")
descarga_hasta_caja Garmin "$pty" 9600 sin_gps
guarda_capturas sin_gps
grep -qs "No GPS answered on $pty (tried Garmin)" "$home/zarvogps.log" ||
    falla "the failure 'No GPS answered on $pty (tried Garmin)' is not in the program's log"
kill "$programa" 2>/dev/null
exit $fails
