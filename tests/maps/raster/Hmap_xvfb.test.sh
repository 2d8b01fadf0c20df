#!/bin/bash
# A multi-layer chart packed into one .hmap file by zarvo-map hmap-pack, its loose
# files then removed, opened in the program under Xvfb: the view shows both layers
# from inside the archive, the red one west of the blue one.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

mkdir "$tmp/suelto"
/usr/bin/python3 - "$tmp/suelto" "$(dirname "$0")" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from cartas_prueba import write_two_layers
write_two_layers(sys.argv[1])
PY
"$bin/zarvo-map" hmap-pack "$tmp/suelto/dos.imp" "$tmp/dos.hmap" || exit 1
rm -r "$tmp/suelto"

lanza_programa "$tmp/dos.hmap"
[ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
sleep 4
captura root "$tmp/hmap.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
[ -n "${ZARVO_CAPTURA:-}" ] && cp "$tmp/hmap.png" "$ZARVO_CAPTURA.hmap.png"

/usr/bin/python3 - "$tmp/hmap.png" "$(dirname "$0")" <<'PY' || fails=$((fails + 1))
import sys
sys.path.insert(0, sys.argv[2])
from cartas_prueba import red_west_of_blue
sys.exit(0 if red_west_of_blue(sys.argv[1]) else 1)
PY
exit $((fails > 0))
