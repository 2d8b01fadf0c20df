#!/bin/bash
# The contest forms in real windows under Xvfb: command 766 on a flight docks the
# optimisation frame in the main window and draws the claimed triangle without
# asking for the pilot identifier or saving anything; the frame alone under rule 2
# lists the French cup's kinds; the claim form opens on a cup flight with its flat
# triangle scored; the options dialog shows the pilot defaults page of a fresh
# settings file. The pictures are kept in the settings folder (concurso_*.png).
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
vuelos="$ZARVO_TESTDATA/flights"
falla() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Without a pilot identifier 766 asks nothing and saves nothing (the runner gives no
# answers: a question would have cancelled the command): no Save As, no identifier
# stored, the flight's file unchanged and alone.
cp "$vuelos/tri.igc" "$tmp/tri.igc"
salida=$(timeout 120 "$bin/zarvo-ui" cmd 766 "$tmp/tri.igc" --select track:0 --shot "$tmp/concurso_principal.png" \
    2>"$tmp/err766")
echo "$salida" | grep -q "^route .* 5$" || falla "command 766 drew no five-point route: $salida"
grep -q "^dialog Save" "$tmp/err766" && falla "command 766 saved: $(cat "$tmp/err766")"
grep -q "^Default_IGC_Name=" "$home/gps.ini" && falla "identifier stored: $(grep IGC "$home/gps.ini")"
[ "$(ls "$tmp"/*.igc "$tmp"/*.IGC 2>/dev/null | wc -l)" = 1 ] || falla "files written: $(ls "$tmp")"
cmp -s "$tmp/tri.igc" "$vuelos/tri.igc" || falla "the flight file changed"

salida=$(timeout 120 "$bin/zarvo-ui" drive TFrame_Optimizacion --open "$vuelos/tri.igc" rule:2 2>>"$tmp/err")
echo "$salida" | grep -q "^kind 4 rule 2 " || falla "rule 2 did not search kind 4: $salida"
timeout 120 "$bin/zarvo-ui" shot TFrame_Optimizacion "$tmp/concurso_frame_cfd.png" --open "$vuelos/tri.igc" \
    --size 872x266 rule:2 2>>"$tmp/err" || falla "no picture of the frame"

salida=$(timeout 120 "$bin/zarvo-ui" drive TForm_OLC --open "$vuelos/flat-ffvl-26.37.igc" 2>>"$tmp/err")
echo "$salida" | grep -q "^kind 0 rule 0 .* waypoints 5$" || falla "the claim form scored no flat triangle: $salida"
timeout 120 "$bin/zarvo-ui" shot TForm_OLC "$tmp/concurso_claim.png" --open "$vuelos/flat-ffvl-26.37.igc" 2>>"$tmp/err" ||
    falla "no picture of the claim form"

timeout 120 "$bin/zarvo-ui" options --page TFrame_Opciones_Defecto --shot "$tmp/concurso_defectos.png" 2>>"$tmp/err" ||
    falla "no picture of the pilot defaults page"

guarda_capturas concurso_
exit $((fails > 0))
