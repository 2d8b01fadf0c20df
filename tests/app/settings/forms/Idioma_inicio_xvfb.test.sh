#!/bin/bash
# The program's first start under Xvfb: no language chosen yet, so the splash asks
# for it with the language dialog before the main window comes up; OK (Return)
# lets the main window come and the question is not asked again (the setting is
# cleared). With ZARVO_SCREENSHOT the dialog is taken.
set -u
. "$(dirname "$0")/../../mainwindow/Xvfb_comun.sh"
prepara_home nuevo
printf '[Windows]\nMostrar_Aviso_Cerrar=0\n' >"$home/gps.ini"

lanza_programa
# The language list: the one visible window with a list of the languages.
dialogo=""
for _ in $(seq 150); do
    for w in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
        tam=$(xdotool getwindowgeometry "$w" | awk '/Geometry/ { print $2 }')
        [ "$tam" = "260x240" ] && dialogo=$w
    done
    [ -n "$dialogo" ] && break
    sleep 0.1
done
if [ -z "$dialogo" ]; then
    echo "FAIL: no language dialog at the first start"; cat "$tmp/err"; fails=1
else
    sleep 0.5
    captura "$dialogo" "$tmp/idioma.png"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/idioma.png" "$ZARVO_SCREENSHOT"
    xdotool windowfocus --sync "$dialogo"
    xdotool key Return
    [ -n "$(ventana_principal)" ] || { echo "FAIL: no main window after the language was chosen"; fails=1; }
    grep -q '^Preguntar_Idiomas_Inicio=0' "$home/gps.ini" ||
        { echo "FAIL: the question stays on"; cat "$home/gps.ini"; fails=1; }
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
