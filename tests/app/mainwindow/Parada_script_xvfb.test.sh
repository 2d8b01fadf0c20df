#!/bin/bash
# Scripts sent by another program in the real program under Xvfb: a looping script
# shows the wait window after a second, and a click on its Cancel stops the run;
# a script that loops ends at the time limit of the settings with the limit's error;
# a script waiting in its message box does not hold the automation socket for ever:
# the socket answers an error once the limit and its margin have passed, and the
# program answers the next request after the box is closed. ZARVO_CAPTURAS, when
# set, is a folder where the wait window's picture is kept.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf '[Script]\nMax_Seconds_Untrusted=4\nMax_Steps_Untrusted=0\n' >>"$home/gps.ini"
fails=0

# Sends the script request and prints the answer and the seconds it took.
pide() {
    /usr/bin/python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
s.settimeout(60)
s.connect(sys.argv[1])
inicio = time.monotonic()
s.send(b"X|" + sys.argv[2].encode() + b"\n")
print(s.recv(1000).decode())
print(round(time.monotonic() - inicio))' "$home/run/api2" "$1"
}

# Checks the answer (first line) and that it came within the seconds given.
comprueba() {
    local nombre="$1" esperado="$2" maximo="$3" salida="$4"
    local respuesta segundos
    respuesta=$(echo "$salida" | head -1)
    segundos=$(echo "$salida" | tail -1)
    [ "$respuesta" = "$esperado" ] || { echo "FAIL $nombre: answered '$respuesta'"; fails=1; }
    [ "$segundos" -le "$maximo" ] 2>/dev/null || { echo "FAIL $nombre: answered after $segundos s"; fails=1; }
}

abre_principal || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done

# Stop: the wait window over the main window the script holds, then its Cancel.
pide 'while (1) { };' >"$tmp/parada" &
peticion=$!
v=$(otra_ventana '^ZarvoGPS$')
if [ -z "$v" ]; then
    echo "FAIL: no wait window while the script loops"; fails=1
else
    sleep 0.6
    captura root "$tmp/espera.png"
    [ -n "${ZARVO_CAPTURAS:-}" ] && cp "$tmp/espera.png" "$ZARVO_CAPTURAS/espera_script.png"
    # Cancel sits in the window's bottom-right corner.
    eval "$(xdotool getwindowgeometry --shell "$v")"
    xdotool mousemove $((X + WIDTH - 49)) $((Y + HEIGHT - 20)) click 1
    echo "wait window at ${X},${Y} ${WIDTH}x${HEIGHT}"
fi
wait $peticion
comprueba "Stop" "G|Error:Script stopped" 4 "$(cat "$tmp/parada")"

comprueba "time limit" "G|Error:Script stopped: it ran more than its limit of 4 seconds" 7 \
    "$(pide 'i = 0; while (1) { i++; };')"

# The box's wait does not count as run time: the socket gives up after 4 + 10 s.
pide 'ZarvoGPS.MessageBox("held"); x = 1;' >"$tmp/caja" &
peticion=$!
wait $peticion
comprueba "held message box" "G|Error:the script gave no answer in 14 seconds" 16 "$(cat "$tmp/caja")"
caja=$(otra_ventana '^ZarvoGPS$')
[ -n "$caja" ] && xdotool windowfocus --sync "$caja" key Return
comprueba "after the box" "G|ok" 5 "$(pide 'ZarvoScript.Echo("ok");')"

kill $programa 2>/dev/null
wait $programa 2>/dev/null
exit $fails
