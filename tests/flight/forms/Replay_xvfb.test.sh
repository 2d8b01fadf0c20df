#!/bin/bash
# The replay in real windows under Xvfb: command 706 in the running program moves
# the pilot icons (two pictures a second apart differ), 707 pauses them (two
# pictures alike); the sections list docks for a track (787) and the options dialog
# shows the replay page. The pictures are kept in the settings folder (replay_*.png).
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
vuelos="$ZARVO_TESTDATA/flights"
falla() { echo "FAIL: $*"; fails=$((fails + 1)); }
diferentes() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }

abre_principal "$vuelos/tri.igc" "$vuelos/flat-ffvl-26.37.igc" || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
comanda_programa 706
sleep 2
captura root "$tmp/replay_play1.png"
sleep 1
captura root "$tmp/replay_play2.png"
diferentes "$tmp/replay_play1.png" "$tmp/replay_play2.png" || falla "the icons did not move while playing"
comanda_programa 707
sleep 1
captura root "$tmp/replay_pause1.png"
sleep 1
captura root "$tmp/replay_pause2.png"
diferentes "$tmp/replay_pause1.png" "$tmp/replay_pause2.png" && falla "the icons moved while paused"
comanda_programa 708
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null

salida=$(timeout 120 "$bin/zarvo-ui" cmd 787 "$vuelos/tri.igc" --select track:0 --shot "$tmp/replay_tramos.png" 2>>"$tmp/err")
echo "$salida" | grep -q "^track tri " || falla "command 787 on the track: $salida"
timeout 120 "$bin/zarvo-ui" options --page TFrame_Opciones_Animacion --shot "$tmp/replay_opciones.png" 2>>"$tmp/err" ||
    falla "no picture of the replay options page"

guarda_capturas replay_
exit $((fails > 0))
