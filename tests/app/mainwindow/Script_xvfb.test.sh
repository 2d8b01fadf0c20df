#!/bin/bash
# A script file named on the command line runs in the real window under Xvfb: it
# opens a track, shows a message box over the map (answered with Return), draws the
# view of the track into a picture and shows a second box.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"

prepara_home nuevo
ini_sin_preguntas
cp "$ZARVO_TESTDATA/flights/tri.igc" "$tmp/"
cat >"$tmp/prueba.vmq" <<FIN
t = ZarvoGPS.Open("$tmp/tri.igc");
ZarvoGPS.MessageBox("Track opened by the script");
ZarvoGPS.Export2DViewEx(t, "$tmp/vista.png", 400, 300);
ZarvoGPS.MessageBox("View exported");
FIN

# The window of a message box: titled as the program, smaller than the splash.
caja() {
    local v g
    for _ in $(seq 300); do
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            g=$(xdotool getwindowgeometry "$v" 2>/dev/null | awk '/Geometry:/ { print $2 }')
            echo "$g" | awk -Fx '{ exit !($1 < 600 && $2 < 300) }' && { echo "$v"; return; }
        done
        sleep 0.1
    done
}

abre_principal "$tmp/prueba.vmq" || exit 1
b=$(caja)
[ -n "$b" ] || { echo "FAIL: no box of the script"; cat "$tmp/err"; exit 1; }
captura root "$tmp/script_caja.png"
[ -f "$tmp/vista.png" ] && { echo "FAIL: the script went on before the box was answered"; fails=1; }
xdotool windowfocus --sync "$b" key Return
for _ in $(seq 100); do [ -s "$tmp/vista.png" ] && break; sleep 0.1; done
[ -s "$tmp/vista.png" ] || { echo "FAIL: no picture of the view"; fails=1; }
sleep 0.5
b=$(caja)
[ -n "$b" ] || { echo "FAIL: no second box"; fails=1; }
captura root "$tmp/script_segunda.png"
[ -n "$b" ] && xdotool windowfocus --sync "$b" key Return
guarda_capturas script_
kill "$programa" 2>/dev/null
exit $fails
