#!/bin/bash
# Command 1013 of the main window in a real window under Xvfb: the options dialog
# narrowed to the communication page; the port chosen there is in gps.ini after OK.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

abre_principal || exit 1
pide_comanda_dialogo 1013
enfoca '^Options$' || exit 1
opciones=$(xdotool search --onlyvisible --name '^Options$' | head -1)
sleep 1
captura "$opciones" "$home/opciones_comm.png" || { echo "no picture of the page"; fails=$((fails + 1)); }
# Enter takes the default button (OK); the page saves port setting 0.
xdotool key Return
wait $peticion
# The request returns at once: the settings are written once the dialog has closed.
for _ in $(seq 100); do grep -q '^config0=1,' "$home/gps.ini" && break; sleep 0.2; done
grep -q '^config0=1,' "$home/gps.ini" || { echo "no port setting saved: $(cat "$home/gps.ini")"; fails=$((fails + 1)); }
kill $programa 2>/dev/null
exit $fails
