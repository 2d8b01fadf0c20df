#!/bin/bash
# A script file named on the command line runs in the real window under Xvfb once
# the user allows it: the program first asks, and Cancel runs nothing. Run always
# from this folder lets it open a track, show a message box over the map (answered
# with Return), draw the view of the track into a picture and show a second box; the
# next start runs a script of that folder without asking.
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
            echo "$g" | awk -Fx '{ exit !($1 < 654 && $2 < 300) }' && { echo "$v"; return; }
        done
        sleep 0.1
    done
}
termina() {
    kill "$programa" 2>/dev/null
    wait "$programa" 2>/dev/null
}

# The question; Cancel (Escape) runs nothing.
abre_principal "$tmp/prueba.vmq" || exit 1
b=$(caja)
[ -n "$b" ] || { echo "FAIL: no question before the script"; cat "$tmp/err"; exit 1; }
captura root "$tmp/script_pregunta.png"
xdotool windowfocus --sync "$b" key Escape
sleep 2
for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
    [ "$v" != "$w" ] && { echo "FAIL: a box came after Cancel"; fails=1; break; }
done
termina

# Run always from this folder: the script runs.
abre_principal "$tmp/prueba.vmq" || exit 1
b=$(caja)
[ -n "$b" ] || { echo "FAIL: no question at the second start"; exit 1; }
xdotool windowfocus --sync "$b" key alt+a
sleep 0.5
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
sleep 0.5
termina
grep -q "^Local_Trusted_Folders=$tmp/" "$home/gps.ini" || { echo "FAIL: the folder was not kept as trusted"; fails=1; }

# The next start asks nothing: the first box is the script's, so answering it
# draws the picture.
rm -f "$tmp/vista.png"
abre_principal "$tmp/prueba.vmq" || exit 1
b=$(caja)
[ -n "$b" ] && xdotool windowfocus --sync "$b" key Return
for _ in $(seq 100); do [ -s "$tmp/vista.png" ] && break; sleep 0.1; done
[ -s "$tmp/vista.png" ] || { echo "FAIL: a script of the trusted folder was asked about"; fails=1; }
b=$(caja)
[ -n "$b" ] && xdotool windowfocus --sync "$b" key Return
guarda_capturas script_
termina
exit $fails
