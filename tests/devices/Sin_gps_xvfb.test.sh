#!/bin/bash
# A track download from the Garmin protocol on a line nobody answers on, in the real
# program under Xvfb: the docked download frame gives way within seconds to a box
# that says no GPS answered on that port, naming the protocol tried.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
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
printf '[Com]\ntotal_puertos=1\nconfig0=1,0,0,9600,-1,-1,0,0.000000,Garmin,0,%s\n' "$pty" >>"$home/gps.ini"

abre_principal || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
inicio=$(date +%s)
comanda_programa 1001
caja=$(otra_ventana '^GPS communication$')
tardado=$(($(date +%s) - inicio))
if [ -z "$caja" ]; then
    falla "no box came after the download started"
else
    sleep 0.5
    captura root "$tmp/sin_gps.png"
    [ "$tardado" -le 15 ] || falla "the box came after $tardado s"
fi
guarda_capturas sin_gps
grep -qs "No GPS answered on $pty (tried Garmin)" "$home/zarvogps.log" ||
    falla "the failure 'No GPS answered on $pty (tried Garmin)' is not in the program's log"
kill "$programa" 2>/dev/null
exit $fails
