#!/bin/bash
# Command 3013 in the real program under Xvfb: the "Wms" address dialog, typed into
# with the test server's address and confirmed with Return, sends the server the
# GetCapabilities request of version 1.1.1. Until a reader of the layer files is
# installed the chart cannot open, which the program says in a message box.
# ZARVO_SCREENSHOT=FILE keeps the pictures of the dialog and of the message.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
export no_proxy='*'
unset http_proxy HTTP_PROXY all_proxy ALL_PROXY

/usr/bin/python3 "$(dirname "$0")/Servidor_wms_prueba.py" --for-ever --log "$tmp/log.txt" >"$tmp/port" &
servidor=$!
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
url="http://127.0.0.1:$(head -1 "$tmp/port")/wms"

if abre_principal; then
    pide_comanda_dialogo 3013
    if enfoca '^Wms$'; then
        sleep 0.5
        captura root "$tmp/dialogo.png"
        xdotool type --delay 20 "$url" && xdotool key Return
        for _ in $(seq 100); do [ -s "$tmp/log.txt" ] && break; sleep 0.1; done
        grep -qx '/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1' "$tmp/log.txt" 2>/dev/null ||
            { echo "FAIL: the server got no GetCapabilities 1.1.1: $(cat "$tmp/log.txt" 2>/dev/null)"; fails=1; }
        # The viewer's reason, then the client's message.
        sleep 1
        captura root "$tmp/mensaje.png"
        xdotool key Return && sleep 0.5 && captura root "$tmp/mensaje2.png" && xdotool key Return
        if [ -n "${ZARVO_SCREENSHOT:-}" ]; then
            cp "$tmp/dialogo.png" "$ZARVO_SCREENSHOT"
            cp "$tmp/mensaje.png" "$ZARVO_SCREENSHOT.message.png"
            cp "$tmp/mensaje2.png" "$ZARVO_SCREENSHOT.message2.png"
        fi
    else
        fails=1
    fi
    wait "$peticion"
    left=$(ls "$home/temp" 2>/dev/null | grep '^wms-')
    [ -z "$left" ] || { echo "FAIL: client folders left: $left"; fails=1; }
fi
kill "$programa" "$servidor" 2>/dev/null
wait "$programa" "$servidor" 2>/dev/null
exit $fails
