#!/bin/bash
# Menu keys as a fast hand types them, under Xvfb: Ctrl+Q sent by xdotool in one go
# (Ctrl let go a few milliseconds after Q) asks whether to exit, as a slow Ctrl+Q
# does; and the menus' mnemonics work: Alt+F opens File, X chooses its Exit.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
printf '[Windows]\nMostrar_Aviso_Cerrar=1\nPreguntar_Idiomas_Inicio=0\n' >"$home/gps.ini"

falla() { echo "FAIL: $*"; fails=1; }

if abre_principal; then
    xdotool windowfocus --sync "$w"
    sleep 0.5
    xdotool key ctrl+q
    d=$(pregunta_salir)
    if [ -z "$d" ]; then
        falla "a quick Ctrl+Q showed no exit question"
    else
        captura root "$tmp/rapido.png"
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/rapido.png" "$ZARVO_SCREENSHOT"
        xdotool key alt+n
        sleep 1
        kill -0 "$programa" 2>/dev/null || falla "No to the exit question ended the program"
    fi
    # The mnemonic of File, then the one of its Exit entry.
    xdotool windowfocus --sync "$w" key alt+f
    sleep 0.8
    captura root "$tmp/archivo.png"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/archivo.png" "${ZARVO_SCREENSHOT%.png}_archivo.png"
    xdotool key x
    d=$(pregunta_salir)
    if [ -z "$d" ]; then
        falla "X in the File menu showed no exit question"
        kill "$programa" 2>/dev/null
    else
        xdotool key alt+y
        for _ in $(seq 100); do kill -0 "$programa" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$programa" 2>/dev/null && { falla "Yes to the exit question left the program running"; kill "$programa"; }
    fi
fi
exit $fails
