#!/bin/bash
# The script request of the automation socket runs a script in the program and answers
# its output. The script editor in the real program under Xvfb: command 557 opens it, a script is
# typed in, the tree (F5) puts a blue marker at each statement, a click on the marker
# of the "while" sets its breakpoint, Run (F9) pauses inside the loop with the span in
# red, Step (F8) moves the span on along the line, and closing the window while the
# run is paused ends it with the "Debug End" box before the window goes.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
fails=0

# Prints "x y" of the centres of the blue markers of the gutter (the first 20 columns
# of the editor window's picture), top to bottom; or the red span's "left right".
analiza() {
    /usr/bin/python3 -c '
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
r, g, b = a[..., 0], a[..., 1], a[..., 2]
if sys.argv[1] == "markers":
    azul = (b > 200) & (r < 60) & (g < 60)
    azul[:, 20:] = False
    ys, xs = np.nonzero(azul)
    grupos = []
    for y, x in sorted(zip(ys, xs)):
        if grupos and y - grupos[-1][-1][0] <= 1: grupos[-1].append((y, x))
        else: grupos.append([(y, x)])
    for gr in grupos:
        print(int(round(np.mean([p[1] for p in gr]))), int(round(np.mean([p[0] for p in gr]))))
else:
    rojo = (r > 200) & (g < 60) & (b < 60)
    rojo[:, :20] = False
    ys, xs = np.nonzero(rojo)
    print(f"{xs.min()} {xs.max()}" if len(xs) else "none")' "$@"
}

# Waits for the red span in a new picture of the editor; prints its "left right".
espera_span() {
    local s
    for _ in $(seq 50); do
        captura "$e" "$tmp/$1"
        s=$(analiza span "$tmp/$1")
        [ "$s" != none ] && [ "$s" != "${2:-}" ] && { echo "$s"; return; }
        sleep 0.2
    done
    echo none
}

abre_principal || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
respuesta=$(/usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
s.settimeout(30)
s.connect(sys.argv[1])
s.send(b"X|x = 2 + 3; t = \"sum \"; t << x; ZarvoScript.Echo(t);\n")
print(s.recv(1000).decode())' "$home/run/api2")
[ "$respuesta" = "G|sum 5" ] || { echo "FAIL: the script request answered '$respuesta'"; fails=1; }
comanda_programa 557
e=$(timeout 30 xdotool search --sync --onlyvisible --name '^ZarvoScript Debugger new.vmq' | head -1)
[ -n "$e" ] || { echo "FAIL: command 557 showed no editor"; cat "$tmp/err"; exit 1; }
xdotool windowfocus --sync "$e"
for linea in 'i = 0;' 'while (i < 3) { i++; j = (i + 1) * 2; };' 'k = 5;'; do
    xdotool type --delay 20 "$linea"
    [ "$linea" = 'k = 5;' ] || xdotool key Return
done
xdotool key F5
sleep 1
captura "$e" "$tmp/editor_arbol.png"; cp "$tmp/editor_arbol.png" /tmp/scr_arbol.png
mapfile -t marcas < <(analiza markers "$tmp/editor_arbol.png")
# One marker a line: the three statements of the second line share it.
[ "${#marcas[@]}" = 3 ] || { echo "FAIL: markers ${marcas[*]}"; fails=1; }
read -r mx my <<<"${marcas[1]:-0 0}"
xdotool mousemove --window "$e" "$mx" "$my" click 1
xdotool key F9
s1=$(espera_span editor_pausa.png)
[ "$s1" != none ] || { echo "FAIL: the run did not pause at the breakpoint"; fails=1; }
xdotool key F8
s2=$(espera_span editor_paso.png "$s1")
# The condition "(i < 3)" is followed by "i++" further right on the same line.
[ "$s2" != none ] && [ "${s2%% *}" -gt "${s1##* }" ] || { echo "FAIL: step moved the span from $s1 to $s2"; fails=1; }

# Closing while paused: the box of the run's end, then the question about the typed
# text (answered No), then the window goes.
caja() {
    local v g
    for _ in $(seq 100); do
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            [ "$v" = "${1:-}" ] && continue
            g=$(xdotool getwindowgeometry "$v" 2>/dev/null | awk '/Geometry:/ { print $2 }')
            echo "$g" | awk -Fx '{ exit !($1 < 800 && $2 < 300) }' && { echo "$v"; return; }
        done
        sleep 0.1
    done
}
xdotool key alt+c
b=$(caja)
[ -n "$b" ] || { echo "FAIL: no box at the end of the run"; fails=1; }
captura root "$tmp/editor_fin.png"
[ -n "$b" ] && xdotool windowfocus --sync "$b" key Return
q=$(caja "$b")
[ -n "$q" ] || { echo "FAIL: no question about the modified text"; fails=1; }
[ -n "$q" ] && xdotool windowfocus --sync "$q" key alt+n
for _ in $(seq 50); do xdotool search --onlyvisible --name '^ZarvoScript Debugger' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^ZarvoScript Debugger' >/dev/null 2>&1 && { echo "FAIL: the editor stayed open"; fails=1; }
guarda_capturas editor_
kill "$programa" 2>/dev/null
exit $fails
