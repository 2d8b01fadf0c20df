#!/bin/bash
# The program under Xvfb starts with its 654 x 474 splash; the main window comes up
# behind it at once (within 1.5 s, long before the splash ends), the splash above
# it, and after 5 s the splash has gone and only the main window is left.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

# Geometry "WxH" of a window.
tamano() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }
visibles() { xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null; }

lanza_programa
splash=""
for _ in $(seq 100); do
    for w in $(visibles); do [ "$(tamano "$w")" = "654x474" ] && splash=$w; done
    [ -n "$splash" ] && break
    sleep 0.1
done
[ -n "$splash" ] || { echo "FAIL: no 654x474 splash window"; cat "$tmp/err"; fails=1; }
[ -n "${ZARVO_SCREENSHOT:-}" ] && [ -n "$splash" ] && captura "$splash" "${ZARVO_SCREENSHOT%.png}-splash.png"
# The main window while the splash shows; the root's children are listed top first.
debajo=""
for _ in $(seq 15); do
    for w in $(visibles); do [ "$w" != "$splash" ] && debajo=$w; done
    [ -n "$debajo" ] && break
    sleep 0.1
done
if [ -z "$debajo" ]; then
    echo "FAIL: no main window within 1.5 s of the splash"; fails=1
else
    orden=$(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ')
    arriba=$(printf '%s\n' $orden | grep -nxE "$(printf '0x%x' "$splash")|$(printf '0x%x' "$debajo")" | head -1)
    [ "${arriba#*:}" = "$(printf '0x%x' "$splash")" ] || { echo "FAIL: the splash is not above the main window"; fails=1; }
    [ -n "${ZARVO_SCREENSHOT:-}" ] && captura root "${ZARVO_SCREENSHOT%.png}-both.png"
fi

# After the splash has gone only the main window is left.
principal=""
for _ in $(seq 100); do
    ws=$(visibles)
    if [ "$(echo "$ws" | grep -c .)" = 1 ] && [ "$ws" != "$splash" ]; then principal=$ws; break; fi
    sleep 0.1
done
if [ -z "$principal" ]; then
    echo "FAIL: the splash did not give way to one main window"; fails=1
else
    sleep 0.5
    captura "$principal" "$tmp/main.png"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/main.png" "$ZARVO_SCREENSHOT"
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
