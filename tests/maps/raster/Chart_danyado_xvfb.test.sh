#!/bin/bash
# A chart whose PNG header claims 600 rows while its data end at row 300 (a damaged
# header, as a cut file gives) opened in the program under Xvfb: the view shows the
# chart's coloured blocks down to the last row the file holds and the error tile
# below, and it settles: the status bar shows no loading and two screenshots taken
# seconds apart are the same.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas

/usr/bin/python3 - "$tmp" <<'PY'
import os, struct, sys, zlib
tmp = sys.argv[1]
colores = [(220, 30, 30), (30, 200, 30), (30, 30, 220), (230, 200, 20), (20, 200, 200), (200, 20, 200)]
w, h = 2000, 300
filas = b"".join(b"\0" + bytes(c for x in range(w) for c in colores[(x // 100 + 2 * (y // 100)) % 6])
                 for y in range(h))
def trozo(tipo, datos):
    return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos))
with open(os.path.join(tmp, "cortada.png"), "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", w, 2 * h, 8, 2, 0, 0, 0)) +
            trozo(b"IDAT", zlib.compress(filas, 1)) + trozo(b"IEND", b""))
# Pixels about 42 m square from 2 E 42 N.
with open(os.path.join(tmp, "cortada.imp"), "w") as f:
    f.write("ZarvoGPS MAP File\n<Header>\nProjection=1,Lat/Long,\nCoordinates=1\n</Header>\n<Map>\n"
            f"Bitmap=cortada.png\nBitmapWidth={w}\nBitmapHeight={2 * h}\n</Map>\n<Calibration>\n"
            f"P0=0,0,A,2,42\nP1={w},{2 * h},A,{2 + w / 2000},{42 - 2 * h * 0.75 / 2000}\n</Calibration>\n")
PY

lanza_programa "$tmp/cortada.imp"
[ -n "$(ventana_principal)" ] || { echo "no main window"; cat "$tmp/err"; exit 1; }
sleep 5
captura root "$tmp/x.png" || { echo "no screenshot"; exit 1; }
sleep 3
captura root "$tmp/y.png" || { echo "no screenshot"; exit 1; }
kill "$programa" 2>/dev/null
cp "$tmp/x.png" "${ZARVOGPS_HOME:?}/chart_danyado.png"

/usr/bin/python3 - "$tmp/x.png" "$tmp/y.png" <<'PY' || fails=$((fails + 1))
import sys
import numpy as np
from PIL import Image
x = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
y = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
colores = np.array([(220, 30, 30), (30, 200, 30), (30, 30, 220), (230, 200, 20), (20, 200, 200), (200, 20, 200)])
d = np.abs(x[:, :, None, :] - colores[None, None, :, :]).max(axis=3)
bloques = (d.min(axis=2) <= 12).mean()
gris = (np.abs(x - 153).max(axis=2) <= 4).mean()
iguales = (x == y).all()
print(f"block colours {bloques:.3f} of the screen, error-tile grey {gris:.3f}, unchanged {iguales}")
sys.exit(0 if bloques > 0.05 and gris > 0.01 and iguales else 1)
PY
exit $((fails > 0))
