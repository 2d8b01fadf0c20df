#!/bin/bash
# The real-time commands in the real window under Xvfb, with two GPS streaming flights
# on pseudo-terminals: "Activate the GPS (silent)" (237) reads the first one only, the
# second GPS (242) adds the other; a waypoint marked with a name (229) is saved with
# the file; the view moved by hand with the arrow keys stays where it was put while
# fixes come, until "Recenter Map" (2512) brings the mobile back.
set -u
dir=$(cd "$(dirname "$0")" && pwd)
. "$dir/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

/usr/bin/python3 "$dir/Vuelo_nmea.py" "$tmp/pty0" &
gps0=$!
/usr/bin/python3 "$dir/Vuelo_nmea.py" "$tmp/pty1" 42.003 1.503 &
gps1=$!
trap 'kill $gps0 $gps1 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/pty0" ] && [ -s "$tmp/pty1" ] && break; sleep 0.1; done
printf '[Com]\ntotal_puertos=2\nconfig0=1,0,0,4800,-1,-1,0,0.000000,NMEA,0,%s\nconfig1=1,0,0,4800,-1,-1,0,0.000000,NMEA,0,%s\n' \
    "$(cat "$tmp/pty0")" "$(cat "$tmp/pty1")" >>"$home/gps.ini"
printf '[TiempoReal]\nCenterMode_MovingMap=3\nTrackUp_MovingMap=0\n' >>"$home/gps.ini"
printf '<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">\n<wpt lat="42.01" lon="1.49"><name>BASE</name></wpt>\n</gpx>\n' >"$home/marcas.gpx"

# Pixels of a colour in the map area of a picture.
cuenta() {
    convert "$1" -crop 900x440+40+110 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:int(mean*w*h)]' info:
}
# The green status boxes of the reading ports, at the map's top right.
estados() {
    convert "$1" -crop 60x40+940+78 +repage -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
        -format '%[fx:int(mean*w*h)]' info:
}

abre_principal "$home/marcas.gpx" || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
comanda_programa 237
sleep 6
captura root "$tmp/tr_1_silencioso.png"
rojos=$(cuenta "$tmp/tr_1_silencioso.png" '#FF0000')
[ "${rojos:-0}" -gt 20 ] || falla "237 drew no mobile ($rojos red pixels)"
uno=$(estados "$tmp/tr_1_silencioso.png")
comanda_programa 242
sleep 6
captura root "$tmp/tr_2_segundo.png"
dos=$(estados "$tmp/tr_2_segundo.png")
[ "${uno:-0}" -gt 20 ] && [ "${dos:-0}" -gt $((uno * 3 / 2)) ] ||
    falla "the second GPS added no reading port (status pixels $uno, then $dos)"

# 229: the name is asked; the waypoint goes into the file, which 406 saves.
pide_comanda_dialogo 229
c=$(otra_ventana '^ZarvoGPS$')
if [ -z "$c" ]; then
    falla "229 asked no name"
else
    sleep 0.5
    captura root "$tmp/tr_3_nombre.png"
    xdotool windowfocus --sync "$c" key ctrl+a type --delay 30 "CUMBRE SUR"
    xdotool key Return
    wait "$peticion"
    comanda_programa 406
    sleep 1
    grep -q "CUMBRE SUR" "$home/marcas.gpx" || falla "the named mark is not in the saved waypoint file"
fi

# Three steps to the left by hand: the mobile leaves the view and stays out while
# fixes come; "Recenter Map" brings it back.
xdotool mousemove 400 300 click 1
for _ in 1 2 3; do xdotool key Left; sleep 0.3; done
sleep 4
captura root "$tmp/tr_4_movido.png"
fuera=$(cuenta "$tmp/tr_4_movido.png" '#FF0000')
[ "${fuera:-0}" -lt 10 ] || falla "the moving map took the view back from the user ($fuera red pixels)"
comanda_programa 2512
sleep 3
captura root "$tmp/tr_5_recentrado.png"
vuelto=$(cuenta "$tmp/tr_5_recentrado.png" '#FF0000')
[ "${vuelto:-0}" -gt 20 ] || falla "2512 did not bring the mobile back ($vuelto red pixels)"
guarda_capturas tr_
kill "$programa" 2>/dev/null
exit $fails
