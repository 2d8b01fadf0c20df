#!/bin/bash
# The logbook window of command 704 in the real window under Xvfb over a logbook of
# generated flights: the list, a header click that turns the sort, the calendar and
# the statistics tab, and the polar editor of command 725. The pictures stay in the test's settings folder (libro_*.png).
source "$ZARVO_SOURCE_DIR/tests/graphs/Graficas_xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
ini_ventana_diseno
libro="$home/LOGBOOK.db"
printf '[Logbook]\nLogbook_Name=%s\nLogbook_Order_Field=110\nLogbook_Order_Direction=1\n' "$libro" >>"$home/gps.ini"
# Flights of this month and the last, a site named like markup.
/usr/bin/python3 - "$home" <<'PY'
import sys, os
sys.path.insert(0, os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "flight"))
import vuelos_generados as vg
from datetime import datetime
hoy = datetime.now()
base = (datetime(hoy.year, hoy.month, 1) - datetime(2020, 1, 1)).days
for i in range(6):
    with open(os.path.join(sys.argv[1], "v%d.igc" % i), "w", newline="") as f:
        f.write(vg.igc_text(base - 20 + i * 5, ("<script>" if i == 2 else vg.SITES[i % 3][0],) + vg.SITES[i % 3][1:], i))
PY
ZARVOGPS_HOME="$home" "$bin/zarvo-logbook" create "$libro" || exit 1
ZARVOGPS_HOME="$home" "$bin/zarvo-logbook" add "$libro" "$home"/v*.igc >/dev/null || exit 1
abre_principal || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
espera
comanda_programa 704
espera 2
captura root "$home/libro_lista.png"
# The panel made taller by its splitter, then a click on the take-off header sorts
# by site.
xdotool mousemove 515 525 mousedown 1 mousemove 515 400 mousemove 515 250 mouseup 1
espera
xdotool mousemove 492 309 click 1
espera
captura root "$home/libro_orden.png"
grep -q '^Logbook_Order_Field=102' "$home/gps.ini" || { echo "FAIL: the header click did not sort by site"; fails=1; }
# The pointer resting on a header title shows the whole title as its hint too (a
# picture only: the hint's delay is the style's); no title is cut.
xdotool mousemove 618 309
sleep 1.5
captura root "$home/libro_hint.png"
xdotool mousemove 146 287 click 1
espera
captura root "$home/libro_calendario.png"
xdotool mousemove 225 287 click 1
espera
captura root "$home/libro_estadisticas.png"
# The polar editor on the default polar.
comanda_programa 725
p=$(timeout 30 xdotool search --sync --onlyvisible --name '^Edit the glider polar' | head -1)
[ -n "$p" ] || { echo "FAIL: command 725 opened no polar editor"; fails=1; }
espera
[ -n "$p" ] && captura "$p" "$home/libro_polar.png"
kill "$programa" 2>/dev/null
exit ${fails:-0}
