#!/bin/bash
# A landscape opened from the command line in the program under Xvfb: its level
# lines (rings of a cone, a river across it) are drawn on the map in their kinds'
# colours (level lines brown, rivers blue), the view fitted to the landscape. The
# picture of the map area must hold pixels of both. ZARVO_SCREENSHOT=PREFIX keeps it.
set -u
. "$(dirname "$0")/../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 - "$tmp/cono.3DR" <<'PY'
import math, struct, sys
from osgeo import osr

utm = osr.SpatialReference(); utm.ImportFromEPSG(32631)
def texto(t): return struct.pack("<H", len(t)) + t.encode() + b"\0"
def punto(x, y, z): return struct.pack("<ddfbc", x, y, z, 31, b"T")
x0, y0 = 400000.0, 4700000.0
lineas = []
for h in range(100, 1000, 100):
    r = (1000 - h) * 2.0
    pts = [(x0 + r * math.cos(2 * math.pi * i / 60), y0 + r * math.sin(2 * math.pi * i / 60), h) for i in range(61)]
    lineas.append((0, pts))
lineas.append((2, [(x0 - 2000 + 40 * i, y0 - 1500 + 30 * i, 50 + i) for i in range(101)]))
b = struct.pack("<ii", 8, 0) + texto("WGS 84") + punto(x0 - 2000, y0 - 2000, 0) + punto(x0 + 2000, y0 + 2000, 0)
b += b"\0" + struct.pack("<i", 0) + struct.pack("<i", len(lineas))
for tipo, pts in lineas:
    b += struct.pack("<ii", tipo, len(pts)) + b"".join(punto(*p) for p in pts)
open(sys.argv[1], "wb").write(b)
PY

abre_principal "$tmp/cono.3DR" || exit 1
sleep 4
captura root "$tmp/s.png"
[ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.png"
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null

/usr/bin/python3 - "$tmp/s.png" <<'PY' || fails=1
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
# The map fills the middle of the window: the rings are reddish, the river bluish.
caja = list(im.crop((w // 4, h // 4, 3 * w // 4, 3 * h // 4)).getdata())
nivel = sum(1 for r, g, b in caja if r - b > 60)
rio = sum(1 for r, g, b in caja if b - r > 60)
print("level-line pixels:", nivel, "river pixels:", rio)
if nivel < 1000 or rio < 100:
    print("FAIL: the landscape's lines are not drawn")
    sys.exit(1)
PY
exit $fails
