#!/bin/bash
# The friends wizard of the running program under Xvfb: command 253 opens it over
# the main window; Next, typed as a user types, passes the server check against
# the scripted friends server and the MLP receiver on 127.0.0.1, and the nickname
# page follows.
source "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

printf '{"/ok.php": ["ok"]}' >"$tmp/answers.json"
# The servers end when their input closes (descriptors 4 and 5, closed at the end).
mkfifo "$tmp/web_in" "$tmp/mlp_in"
python3 -u "$(dirname "$0")/../Servidor_net_prueba.py" "$tmp" <"$tmp/web_in" >"$tmp/port" 2>/dev/null &
python3 -u "$(dirname "$0")/../Receptor_mlp.py" "$tmp/mlp.jsonl" <"$tmp/mlp_in" >"$tmp/mport" 2>/dev/null &
exec 4>"$tmp/web_in" 5>"$tmp/mlp_in"
for _ in $(seq 50); do [ -s "$tmp/port" ] && [ -s "$tmp/mport" ] && break; sleep 0.1; done
printf '[GPRS]\nGPRS_Friends_Host=127.0.0.1:%s\nGPRS_Sending_Host=127.0.0.1:%s\n' "$(cat "$tmp/port")" \
    "$(cat "$tmp/mport")" >>"$home/gps.ini"

# The wizard: the window of its size (260 x 321) once it is shown.
asistente() {
    local v
    for _ in $(seq 300); do
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            xdotool getwindowgeometry "$v" 2>/dev/null | grep -q 'Geometry: 260x321' && { echo "$v"; return; }
        done
        sleep 0.1
    done
}

if abre_principal; then
    pide_comanda_dialogo 253
    a=$(asistente)
    if [ -z "$a" ]; then
        falla "command 253 showed no wizard"
    else
        captura "$a" "$tmp/amigos1.png"
        # Next has the focus on the first page.
        xdotool windowfocus --sync "$a" key Return
        for _ in $(seq 100); do grep -q '/ok.php' "$tmp/requests.log" 2>/dev/null && break; sleep 0.1; done
        grep -q '/ok.php' "$tmp/requests.log" 2>/dev/null || falla "Next asked no server check"
        sleep 1
        captura "$a" "$tmp/amigos2.png"
        # Cancel closes it; the command then ends.
        xdotool windowfocus --sync "$a" key Escape
        wait "$peticion" || falla "the command request failed"
    fi
    guarda_capturas amigos
    kill "$programa" 2>/dev/null
fi
exec 4>&- 5>&-
[ $fails -eq 0 ]
