#!/bin/bash
# Leaving the program under Xvfb with a waypoint file changed through the automation
# socket: Ctrl+Q and File > Exit first ask whether to exit (a No keeps everything),
# then show the save-changes dialog (Cancel keeps everything; No exits and leaves the
# file as it was; Yes writes it and exits). The exit question's box that stops it is
# kept in the settings: the next start asks only about the changes.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
printf '[Windows]\nMostrar_Aviso_Cerrar=1\nPreguntar_Idiomas_Inicio=0\n' >"$home/gps.ini"
fichero="$tmp/w.gpx"
cp "$ZARVO_TESTDATA/gpsbabel/transform-wpt.gpx" "$fichero"
chmod u+w "$fichero"
cp "$fichero" "$tmp/original.gpx"

falla() { echo "FAIL: $*"; fails=1; }

# Starts the program with the file and moves one of its waypoints.
inicia() {
    abre_principal "$fichero" || return 1
    for _ in $(seq 100); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
s.settimeout(10)
s.connect(sys.argv[1])
s.send(b"P|BELLEVUE,-71.11,42.44,0\n")
s.recv(64)' "$home/run/api2" || { falla "the automation socket refused the move"; return 1; }
}

# The save-changes dialog (493 x 301).
pregunta_guardar() { ventana_de_tamanyo 493x301; }

# Ctrl+Q as a person types it: Q is let go before Ctrl.
ctrl_q() { xdotool windowfocus --sync "$w" keydown ctrl key q keyup ctrl; }
# File > Exit from the keyboard: the menu opens on its first entry, and going up
# passes the recent file to reach Exit.
archivo_salir() { xdotool windowfocus --sync "$w" key alt+f && sleep 0.5 && xdotool key Up Up Return; }

# Nothing was closed: the program runs with the file open and unsaved.
sigue_abierto() {
    sleep 1
    kill -0 "$programa" 2>/dev/null || { falla "$1: the program ended"; return; }
    xdotool getwindowname "$w" | grep -q 'w\.gpx' || falla "$1: the file is no longer open"
    cmp -s "$fichero" "$tmp/original.gpx" || falla "$1: the file was written"
}

termina() {
    local rc=0
    for _ in $(seq 100); do kill -0 "$programa" 2>/dev/null || break; sleep 0.1; done
    wait "$programa" || rc=$?
    [ "$rc" = 0 ] || { falla "$1: the program did not end with 0 (rc $rc)"; cat "$tmp/err"; kill "$programa" 2>/dev/null; }
}

if inicia; then
    # Ctrl+Q asks whether to exit, with its text; No keeps everything.
    ctrl_q
    d=$(pregunta_salir)
    if [ -z "$d" ]; then
        falla "Ctrl+Q showed no exit question"
    else
        captura root "$tmp/salir.png"
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/salir.png" "$ZARVO_SCREENSHOT"
        xdotool key alt+n
        sigue_abierto "No to the exit question"
    fi
    # File > Exit, Yes: the save-changes dialog; Cancel keeps everything.
    archivo_salir
    d=$(pregunta_salir)
    [ -n "$d" ] && xdotool key Return
    d=$(pregunta_guardar)
    if [ -z "$d" ]; then
        falla "no save-changes dialog after Yes to the exit question"
    else
        captura root "$tmp/guardar.png"
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/guardar.png" "${ZARVO_SCREENSHOT%.png}_guardar.png"
        xdotool key alt+c
        sigue_abierto "Cancel in the save-changes dialog"
    fi
    # Exit again with the box that stops the question ticked, then No: the program
    # ends and the file stays as it was.
    archivo_salir
    d=$(pregunta_salir)
    if [ -n "$d" ]; then
        xdotool mousemove --window "$d" 15 195 click 1
        sleep 0.3
        xdotool key Return
    fi
    d=$(pregunta_guardar)
    [ -n "$d" ] && xdotool key alt+n
    termina "No in the save-changes dialog"
    cmp -s "$fichero" "$tmp/original.gpx" || falla "No in the save-changes dialog wrote the file"
    grep -q '^Mostrar_Aviso_Cerrar=0' "$home/gps.ini" || falla "the ticked box was not kept in the settings"
fi

# The next start asks only about the changes; Yes writes them and exits.
if inicia; then
    ctrl_q
    d=$(pregunta_guardar)
    if [ -z "$d" ]; then
        falla "Ctrl+Q without the exit question showed no save-changes dialog"
        kill "$programa" 2>/dev/null
    else
        xdotool key alt+y
        termina "Yes in the save-changes dialog"
        grep -q 'lat="42.44' "$fichero" || falla "Yes in the save-changes dialog did not write the moved waypoint"
    fi
fi
exit $fails
