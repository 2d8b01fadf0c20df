#!/bin/bash
# The relief forms in real windows under Xvfb. The program opens a grid, F9 opens
# the options dialog, typing in its tree goes to the elevation models page (stepped
# colours of 200 m, the hypsometric ramp beside); the keyboard unchecks the outline
# (written at once), the 3-D autoload (written by OK) and the stepped colours (the
# map is recoloured), Return is OK and gps.ini holds the page's settings. zarvo-ui then edits the ramp (an altitude typed in place, a colour,
# a new stop), which lands in the settings folder's ramp file; the line-kind dialog
# turns a river into a level line; the page unchecks stepped colours. The pictures
# are kept in the settings folder (relieves_*.png).
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
printf '[DEM]\nSalto_Color_Todo_DEM=200\nDEM_Max_Size_Filtering=2500000\n' >>"$home/gps.ini"
/usr/bin/python3 "$(dirname "$0")/../Rejilla_xvfb.py" "$tmp"

ini() { /usr/bin/python3 - "$home/gps.ini" "$1" "$2" <<'PY'
import configparser, sys
c = configparser.ConfigParser(interpolation=None, strict=False)
c.optionxform = str
c.read(sys.argv[1], encoding="latin-1")
print(c.get(sys.argv[2], sys.argv[3], fallback="-"))
PY
}
falla() { echo "FAIL: $*"; fails=$((fails + 1)); }

abre_principal "$tmp/relieve.hdr" || exit 1
xdotool windowfocus --sync "$w"
sleep 2
captura "$w" "$tmp/relieves_mapa_antes.png" || falla "no picture of the map"
xdotool key F9
opciones=$(timeout 20 xdotool search --sync --onlyvisible --name '^Options$' | head -1)
if [ -z "$opciones" ]; then
    falla "F9 opened no options dialog"
else
    xdotool windowfocus --sync "$opciones"
    sleep 0.5
    xdotool type --delay 40 "Elevation"
    sleep 1
    captura "$opciones" "$tmp/relieves_pagina.png" || falla "no picture of the page"
    # Past the three buttons to the outline box, which Space writes at once, and
    # on to the 3-D autoload box, which waits for OK.
    xdotool key Tab Tab Tab Tab space
    sleep 0.5
    [ "$(ini DEM Pinter_Recuadros_DEM)" = 0 ] || falla "the outline box wrote $(ini DEM Pinter_Recuadros_DEM)"
    [ "$(ini 3D Autoload_3D_Map)" = - ] || falla "autoload before OK: $(ini 3D Autoload_3D_Map)"
    xdotool key Tab space
    # Stepped colours off: the grid behind the dialog is recoloured at once.
    xdotool key Tab Tab Tab space
    sleep 0.5
    captura "$opciones" "$tmp/relieves_pagina_cambiada.png" || falla "no picture of the page"
    xdotool key Return
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1 || break; sleep 0.1; done
    [ "$(ini 3D Autoload_3D_Map)" = 0 ] || falla "autoload after OK: $(ini 3D Autoload_3D_Map)"
    [ "$(ini DEM DEM_Max_Size_Filtering)" = 2500000 ] || falla "filter size $(ini DEM DEM_Max_Size_Filtering)"
    awk -v v="$(ini DEM Salto_Color_Todo_DEM)" 'BEGIN { exit !(v != "-" && v + 0 == 0) }' || falla "step in the program"
    sleep 2
    captura "$w" "$tmp/relieves_mapa_despues.png" || falla "no picture of the map"
    # The stepped bands gave way to smooth colours over much of the map.
    /usr/bin/python3 - "$tmp" <<'PY' || falla "the map was not recoloured"
import sys
import numpy as np
from PIL import Image
tmp = sys.argv[1]
a, b = (np.asarray(Image.open(f"{tmp}/relieves_mapa_{n}.png").convert("RGB")).astype(int) for n in ("antes", "despues"))
cambiados = int((np.abs(a - b).max(axis=2) > 8).sum()) if a.shape == b.shape else -1
print(f"map pixels recoloured: {cambiados} of {a.shape[0] * a.shape[1]}")
sys.exit(0 if cambiados > a.shape[0] * a.shape[1] // 20 else 1)
PY
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null

# The ramp: the middle row's altitude typed in place, the top row's colour chosen,
# a stop added under the top one.
salida=$(timeout 60 "$bin/zarvo-ui" drive TFrame_Edit_Color_Variable dblcell:4,1 type:EditAlt=1500 \
    key:EditAlt=Return color:0,0,255 dblcell:0,2 color:255,0,255 click:StringGridColors@1 \
    click:PopupNuevoItem 2>"$tmp/err")
echo "$salida" >"$tmp/rampa.txt"
grep -q "^stop .*: 1500 " "$tmp/rampa.txt" || falla "the typed altitude: $salida"
grep -q "^stop 9: 4000 0,0,255" "$tmp/rampa.txt" || falla "the top colour: $salida"
grep -q "^stop 8: 3500 255,0,255" "$tmp/rampa.txt" || falla "the new stop: $salida"
grep -q "^changes 3" "$tmp/rampa.txt" || falla "three changes: $salida"
# The ramp file of the settings folder holds the stops the frame shows.
/usr/bin/python3 - "$home/ipsometric_colors.dat" "$tmp/rampa.txt" <<'PY' || falla "ramp file"
import struct, sys
datos = open(sys.argv[1], "rb").read()
version, lo, hi, n = struct.unpack_from("<iddi", datos, 0)
paradas = []
for i in range(n):
    color, fijo, valor_fijo, valor = struct.unpack_from("<i?dd", datos, 24 + 21 * i)
    v = valor_fijo if fijo else valor
    paradas.append(f"stop {i}: {v:g} {color & 255},{color >> 8 & 255},{color >> 16 & 255}")
mostradas = [l for l in open(sys.argv[2]).read().splitlines() if l.startswith("stop ")]
print(f"version {version}, {n} stops, {len(datos)} bytes")
sys.exit(0 if version == 1 and paradas == mostradas and len(datos) == 24 + 21 * n else 1)
PY
timeout 60 "$bin/zarvo-ui" shot TFrame_Edit_Color_Variable "$tmp/relieves_rampa.png" --size 180x260 2>>"$tmp/err" ||
    falla "no picture of the ramp"

# The line-kind dialog: a river shows no altitude; made a level line, it takes 1200 m.
timeout 60 "$bin/zarvo-ui" shot TForm_Edit_Linea "$tmp/relieves_rio.png" --kind 2 --alt 700 --number 3 2>>"$tmp/err" ||
    falla "no picture of the river"
timeout 60 "$bin/zarvo-ui" shot TForm_Edit_Linea "$tmp/relieves_nivel.png" --kind 0 --alt 1850 --number 4 2>>"$tmp/err" ||
    falla "no picture of the level line"
salida=$(timeout 60 "$bin/zarvo-ui" drive TForm_Edit_Linea --kind 2 --alt 700 click:RadioBotNivel \
    type:EditAltura=1200 click:BotCerrar2 2>>"$tmp/err")
echo "$salida" | grep -q "^result: accepted" || falla "line dialog: $salida"
echo "$salida" | grep -q "^kind 0 altitude 1200" || falla "line dialog: $salida"
echo "$salida" | grep -q "^points 1200 1200 1200" || falla "line points: $salida"

# The page through zarvo-ui: stepped colours off and a filter size of "12x".
salida=$(timeout 60 "$bin/zarvo-ui" drive TFrame_Opciones_Relieves check:CheckBoxEscalonado=0 \
    type:EditDemFilters=12x accept 2>>"$tmp/err")
awk -v v="$(ini DEM Salto_Color_Todo_DEM)" 'BEGIN { exit !(v != "-" && v + 0 == 0) }' || falla "step $(ini DEM Salto_Color_Todo_DEM): $salida"
[ "$(ini DEM DEM_Max_Size_Filtering)" = 12 ] || falla "filter size $(ini DEM DEM_Max_Size_Filtering): $salida"

for f in "$tmp"/relieves_*.png; do cp "$f" "$home/"; done
[ "$fails" = 0 ] || cat "$tmp/err"
exit $((fails > 0))
