#!/bin/bash
# The broadcast (command 258) in the running program without a web host: a message
# box says which setting is missing, and OK closes it and ends the command.
source "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

if abre_principal; then
    pide_comanda_dialogo 258
    c=$(otra_ventana '^ZarvoGPS')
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
