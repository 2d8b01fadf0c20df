"""Compares the map area of a screenshot of the main window with the picture that
zarvo-view events draws after the same gestures.

compara_gestos.py SCREENSHOT BIN SCRIPT FILE OUTDIR: finds the map area by its
magenta background, runs the script through zarvo-view events at that size and prints
"map X Y W H equal FRACTION": where the area lies in the screenshot and the share of
equal pixels."""

import os
import subprocess
import sys

import numpy as np
from PIL import Image

MAGENTA = np.array([255, 0, 255])

captura, binario, guion, fichero, carpeta = sys.argv[1:6]
im = np.asarray(Image.open(captura).convert("RGB"), dtype=np.int16)
ys, xs = np.nonzero(np.all(im == MAGENTA, axis=2))
if len(xs) == 0:
    print("no map area")
    sys.exit(1)
x0, x1, y0, y1 = xs.min(), xs.max(), ys.min(), ys.max()
ancho, alto = int(x1 - x0 + 1), int(y1 - y0 + 1)
mapa = im[y0 : y1 + 1, x0 : x1 + 1]
salida = os.path.join(carpeta, "events.png")
subprocess.run([os.path.join(binario, "zarvo-view"), "events", guion, "--size", f"{ancho}x{alto}", fichero, salida],
               check=True, capture_output=True, timeout=120)
ref = np.asarray(Image.open(salida).convert("RGB"), dtype=np.int16)
if ref.shape != mapa.shape:
    print(f"sizes {mapa.shape} {ref.shape}")
    sys.exit(1)
print(f"map {x0} {y0} {ancho} {alto} equal {float(np.mean(np.all(mapa == ref, axis=2))):.4f}")
