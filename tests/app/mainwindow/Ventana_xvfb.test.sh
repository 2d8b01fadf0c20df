#!/bin/bash
# The main window's place and size under Xvfb: the program starts with those of the
# settings; moved and resized, then ended with the exit command, it stores the new
# ones, and the next start shows the window there again.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf 'Main_Window_Left=40\nMain_Window_Top=30\nMain_Window_Width=940\nMain_Window_Height=560\n' >>"$home/gps.ini"

# Prints "x y w h" of the window.
geometria() {
    xdotool getwindowgeometry "$1" | awk '/Position:/ { split($2, p, ","); x = p[1]; y = p[2] }
        /Geometry:/ { split($2, g, "x"); print x, y, g[1], g[2] }'
}

# Waits for the window to have the geometry; prints what it has.
espera_geometria() {
    local g=""
    for _ in $(seq 30); do
        g=$(geometria "$w")
        [ "$g" = "$1" ] && break
        sleep 0.2
    done
    echo "$g"
}

if abre_principal; then
    g=$(espera_geometria "40 30 940 560")
    [ "$g" = "40 30 940 560" ] || { echo "FAIL: the first start shows the window at $g"; fails=1; }
    xdotool windowmove "$w" 20 40 windowsize "$w" 980 600
    g=$(espera_geometria "20 40 980 600")
    [ "$g" = "20 40 980 600" ] || echo "note: the window is at $g after the move"
    comanda_programa 506
    for _ in $(seq 100); do kill -0 "$programa" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$programa" 2>/dev/null; then
        echo "FAIL: the exit command did not end the program"; fails=1
        kill "$programa"
    fi
    wait "$programa" 2>/dev/null
    for k in Left=20 Top=40 Width=980 Height=600; do
        grep -q "^Main_Window_$k\$" "$home/gps.ini" || { echo "FAIL: Main_Window_$k not stored"; fails=1; }
    done
    ! grep -q '^WindowsMaximizeMode=[23]$' "$home/gps.ini" || { echo "FAIL: the window is stored as maximised"; fails=1; }
    if abre_principal; then
        g=$(espera_geometria "20 40 980 600")
        [ "$g" = "20 40 980 600" ] || { echo "FAIL: the second start shows the window at $g"; fails=1; }
        [ -n "${ZARVO_SCREENSHOT:-}" ] && captura root "$ZARVO_SCREENSHOT"
        kill "$programa" 2>/dev/null
        wait "$programa" 2>/dev/null
    fi
fi
exit $fails
