#!/bin/bash
# The docking of the main form under Xvfb with real windows: a floated frame made
# translucent carries the window opacity 178/255, its dock item docks it back and
# the container's size is stored for its class, and a floating frame whose window
# is closed (the close event, which posts 21846) leaves every side.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
command -v xprop >/dev/null || { echo "xprop missing"; exit 77; }
prepara_home
rm -f "$home/gps.ini"

cat >"$tmp/script" <<'FIN'
add A bottom ph=150
float A 100 100
translucent A
wait 4
dock A item
add B left pw=200
float B
remove B
FIN
lanza dock "$tmp/script"
w=$(timeout 30 xdotool search --sync --onlyvisible --name '^Frame A$' | head -1)
if [ -z "$w" ]; then
    echo "FAIL: no floating window Frame A"; cat "$tmp/err"; fails=1
else
    opacidad=""
    for _ in $(seq 30); do
        opacidad=$(xprop -id "$w" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= *//p')
        [ -n "$opacidad" ] && break
        sleep 0.1
    done
    # 178/255 of the full 32-bit opacity.
    esperado=$(( 0xFFFFFFFF * 178 / 255 ))
    if [ -z "$opacidad" ] || [ $(( opacidad - esperado )) -gt 1 ] || [ $(( esperado - opacidad )) -gt 1 ]; then
        echo "FAIL: opacity of the translucent window: '$opacidad', expected $esperado"; fails=1
    fi
    [ -n "${ZARVO_SCREENSHOT:-}" ] && captura root "$ZARVO_SCREENSHOT"
fi
wait "$runner_pid" || { echo "FAIL: exit code $?"; cat "$tmp/err"; fails=1; }
salida=$(cat "$tmp/out")
esperado_layout='layout bottom=1 left=0 right=0 floating=0 maximised=none
layout bottom=0 left=0 right=0 floating=1 maximised=none
layout bottom=0 left=0 right=0 floating=1 maximised=none
layout bottom=0 left=0 right=0 floating=1 maximised=none
layout bottom=1 left=0 right=0 floating=0 maximised=none
layout bottom=1 left=1 right=0 floating=0 maximised=none
layout bottom=1 left=0 right=0 floating=1 maximised=none
layout bottom=1 left=0 right=0 floating=0 maximised=none'
if [ "$(grep '^layout' <<<"$salida")" != "$esperado_layout" ]; then
    printf 'FAIL layout\nexpected:\n%s\nactual:\n%s\n' "$esperado_layout" "$salida"; fails=1
fi
# Docked back at the bottom, 150 high: the container stored its own side and size.
pos_a=$(sed -n 's/^framepos TFrame_Prueba_A //p' <<<"$salida")
if ! grep -Eq '^0,0,0,[0-9]+,150,0$' <<<"$pos_a" || [ "$pos_a" = "0,0,0,300,300,0" ]; then
    echo "FAIL: placement of A: '$pos_a'"; fails=1
fi
exit $fails
