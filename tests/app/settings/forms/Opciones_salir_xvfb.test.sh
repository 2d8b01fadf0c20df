#!/bin/bash
# The running program under Xvfb: F9 (command 501 in the shipped keys) opens the
# options dialog over the main window on its first page, the arrow keys in its tree
# walk through the pages, Escape closes it. Then Ctrl+Q (command 506) asks the exit
# question, Return answers it, and the program ends with 0 and leaves its
# automatic session default.cjt. With ZARVO_SCREENSHOT_DIR the dialog is taken on
# every page (options-N.png).
set -u
. "$(dirname "$0")/../../mainwindow/Xvfb_comun.sh"
prepara_home nuevo
# A chosen language (no first-start question); the exit question and the automatic
# session are on, as shipped.
printf '[Windows]\nPreguntar_Idiomas_Inicio=0\n' >"$home/gps.ini"

lanza_programa "$ZARVO_TESTDATA/flights/tri.igc"
principal=$(ventana_principal)
[ -n "$principal" ] || { echo "FAIL: no main window"; cat "$tmp/err"; kill "$programa"; exit 1; }
xdotool windowfocus --sync "$principal"
sleep 1

xdotool key F9
opciones=$(timeout 20 xdotool search --sync --onlyvisible --name '^Options$' | head -1)
if [ -z "$opciones" ]; then
    echo "FAIL: F9 opened no window titled Options"; fails=1
else
    geometria=$(xdotool getwindowgeometry "$opciones" | awk '/Geometry/ { print $2 }')
    ancho=${geometria%x*}
    alto=${geometria#*x}
    [ "$ancho" -ge 639 ] && [ "$alto" -ge 363 ] || { echo "FAIL: options window $geometria"; fails=1; }
    xdotool windowfocus --sync "$opciones"
    paginas=9
    for n in $(seq 1 "$paginas"); do
        sleep 0.4
        captura "$opciones" "$tmp/options-$n.png"
        [ -s "$tmp/options-$n.png" ] || { echo "FAIL: no picture of page $n"; fails=1; }
        [ -n "${ZARVO_SCREENSHOT_DIR:-}" ] && cp "$tmp/options-$n.png" "$ZARVO_SCREENSHOT_DIR/"
        xdotool key Down
    done
    # The pages differ from each other: the first and the last picture are not the same.
    cmp -s "$tmp/options-1.png" "$tmp/options-$paginas.png" && { echo "FAIL: the tree did not change the page"; fails=1; }
    xdotool key Escape
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1 || break; sleep 0.1; done
    xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1 && { echo "FAIL: Escape left the dialog open"; fails=1; }
fi

xdotool windowfocus --sync "$principal"
# Ctrl held a moment around the letter: sent at once, the release can reach the
# program before it has seen Ctrl go down.
xdotool keydown Control_L
sleep 0.3
xdotool key q
sleep 0.3
xdotool keyup Control_L
pregunta=""
for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do [ "$w" != "$principal" ] && pregunta=$w; done
    [ -n "$pregunta" ] && break
    sleep 0.1
done
if [ -z "$pregunta" ]; then
    echo "FAIL: Ctrl+Q asked nothing"; fails=1
    kill "$programa" 2>/dev/null
else
    xdotool windowfocus --sync "$pregunta"
    xdotool key Return
fi
wait "$programa"
salida=$?
[ "$salida" = 0 ] || { echo "FAIL: the program ended with $salida"; cat "$tmp/err"; fails=1; }
[ -s "$home/default.cjt" ] || { echo "FAIL: no default.cjt in $home"; ls "$home"; fails=1; }
exit $fails
