"""Compares the map area of a screenshot of the main window with a headless render.

compara_mapa.py SCREENSHOT BIN FILE OUTDIR: finds the map area by its magenta
background, renders FILE with zarvo-view at that size and prints
"map W H equal FRACTION shape FRACTION": the share of equal pixels, and how well the
drawn (non-background) pixels of both pictures overlap (intersection over union),
which a thin track barely moves in the first figure."""

import os
import subprocess
import sys

import numpy as np
from PIL import Image

MAGENTA = np.array([255, 0, 255])

captura, binario, fichero, carpeta = sys.argv[1:5]
im = np.asarray(Image.open(captura).convert("RGB"), dtype=np.int16)
fondo = np.all(im == MAGENTA, axis=2)
ys, xs = np.nonzero(fondo)
if len(xs) == 0:
    print("no map area")
    sys.exit(1)
x0, x1, y0, y1 = xs.min(), xs.max(), ys.min(), ys.max()
ancho, alto = int(x1 - x0 + 1), int(y1 - y0 + 1)
mapa = im[y0 : y1 + 1, x0 : x1 + 1]
render = os.path.join(carpeta, "render.png")
subprocess.run(
    [os.path.join(binario, "zarvo-view"), "render", "--size", f"{ancho}x{alto}",
     "--set", "Colores/Color_Fondo_Mapa=16711935", fichero, render],
    check=True, capture_output=True, timeout=120)
ref = np.asarray(Image.open(render).convert("RGB"), dtype=np.int16)
if ref.shape != mapa.shape:
    print(f"sizes {mapa.shape} {ref.shape}")
    sys.exit(1)
iguales = float(np.mean(np.all(mapa == ref, axis=2)))
a = ~np.all(mapa == MAGENTA, axis=2)
b = ~np.all(ref == MAGENTA, axis=2)
union = np.count_nonzero(a | b)
forma = np.count_nonzero(a & b) / union if union else 0.0
print(f"map {ancho} {alto} equal {iguales:.4f} shape {forma:.4f}")
