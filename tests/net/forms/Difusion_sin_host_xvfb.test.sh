#!/bin/bash
# The broadcast (command 258) in the running program without a web host: a message
# box says which setting is missing, and OK closes it and ends the command.
source "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

# A window titled ZarvoGPS other than the main one: the message box.
caja() {
    local v
    for _ in $(seq 300); do
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            [ "$v" != "$w" ] && { echo "$v"; return; }
        done
        sleep 0.1
    done
}

if abre_principal; then
    pide_comanda_dialogo 258
    c=$(caja)
    if [ -z "$c" ]; then
        falla "command 258 without a web host showed no message"
    else
        sleep 0.5
        captura root "$tmp/difusion1.png"
        xdotool windowfocus --sync "$c" key Return
        wait "$peticion" || falla "the command request failed"
    fi
    guarda_capturas difusion
    kill "$programa" 2>/dev/null
fi
[ $fails -eq 0 ]
