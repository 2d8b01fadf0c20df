#!/bin/bash
# A fast map built from MultiNet tables in the real window: a generated delivery is
# built by zarvo-route build-multinet, the map opens as a chart and its network
# elements are drawn (dark pixels across the picture), and the program reads its
# network without a routing error.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
mkdir -p "$tmp/entrega"
/usr/bin/python3 "$(dirname "$0")/entrega_multinet.py" "$tmp/entrega" || { echo "skipped: no delivery"; exit 77; }
"$bin/zarvo-route" build-multinet "$tmp/entrega" "$tmp/red.mpvf" >"$tmp/build" || { echo "FAIL: build"; cat "$tmp/build"; exit 1; }
grep -q "^nodes 36 " "$tmp/build" || { echo "FAIL: counts"; cat "$tmp/build"; fails=1; }
abre_principal "$tmp/red.mpvf" || exit 1
sleep 2
captura root "$tmp/red.png" || { echo "FAIL: no picture"; fails=1; }
[ -n "${ZARVO_CAPTURAS:-}" ] && cp "$tmp/red.png" "$ZARVO_CAPTURAS/red_multinet.png"
/usr/bin/python3 - "$tmp/red.png" <<'PY' || fails=1
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
# The map area: rows with drawn lines are those holding many dark pixels.
rows = sum(1 for y in range(h // 5, 4 * h // 5)
           if sum(1 for x in range(w // 5, 4 * w // 5) if sum(im.getpixel((x, y))) < 300) > w // 10)
if rows < 4:
    print(f"FAIL: no street lines drawn ({rows} rows)")
    sys.exit(1)
PY
grep -q "routing" "$tmp/err" && { echo "FAIL: routing error"; cat "$tmp/err"; fails=1; }
kill -0 "$programa" 2>/dev/null || { echo "FAIL: the program ended"; cat "$tmp/err"; fails=1; }
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
