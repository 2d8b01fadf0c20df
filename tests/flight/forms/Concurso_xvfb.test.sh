#!/bin/bash
# The contest forms in real windows under Xvfb: command 766 on a flight asks the
# pilot identifier, saves the flight under its short IGC name, docks the
# optimisation frame in the main window and draws the claimed triangle; the frame
# alone under rule 2 lists the French cup's kinds; the claim form opens on a cup
# flight with its flat triangle scored; the options dialog shows the pilot defaults
# page of a fresh settings file. The pictures are kept in the settings folder
# (concurso_*.png).
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
vuelos="$ZARVO_TESTDATA/flights"
falla() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Without a pilot identifier 766 asks for three letters (two and a digit are asked
# again), then saves the flight under its short IGC name; a flight already saved so
# is optimised without a question.
salida=$(timeout 120 "$bin/zarvo-ui" cmd 766 "$vuelos/tri.igc" --select track:0 --answer ab1 --answer abc \
    --answer "$tmp/96FXABC1.igc" --shot "$tmp/concurso_principal.png" 2>"$tmp/err766")
echo "$salida" | grep -q "^route .* 5$" || falla "command 766 drew no five-point route: $salida"
# The question's boxes come before the Save As, the wait windows of the search after.
[ "$(sed '/^dialog Save/q' "$tmp/err766" | grep -c '^dialog ZarvoGPS')" = 2 ] ||
    falla "the identifier was not asked twice: $(cat "$tmp/err766")"
grep -q "^Default_IGC_Name=XABC" "$home/gps.ini" || falla "identifier not stored: $(grep IGC "$home/gps.ini")"
[ -s "$tmp/96FXABC1.igc" ] || falla "the flight was not saved under its short IGC name"
salida=$(timeout 120 "$bin/zarvo-ui" cmd 766 "$tmp/96FXABC1.igc" --select track:0 2>"$tmp/err766")
echo "$salida" | grep -q "^route .* 5$" || falla "command 766 on the saved flight drew no route: $salida"
grep -q "^dialog Save" "$tmp/err766" && falla "the saved flight was saved again: $(cat "$tmp/err766")"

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
