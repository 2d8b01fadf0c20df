"""The inputs of the zone-read comparisons: WORK/patron.ppm, a smooth RGB pattern of
SIDE x SIDE pixels (enlarged by gdal_translate into the image read), and
WORK/zonas.txt, "X Y W H" lines of zones within an image of IMAGE x IMAGE pixels:
for each W H COUNT group given, COUNT zones of W x H at places drawn with seed 7.

  /usr/bin/python3 bench/patron_zonas.py WORK SIDE IMAGE W H COUNT [W H COUNT]..."""

import math
import random
import sys

work, w, imagen = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
grupos = [tuple(int(v) for v in sys.argv[i:i + 3]) for i in range(4, len(sys.argv), 3)]
with open(f"{work}/patron.ppm", "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, w))
    fila = bytearray(3 * w)
    for y in range(w):
        cy = math.cos(y / 53.0)
        for x in range(w):
            fila[3 * x], fila[3 * x + 1] = x % 256, y % 256
            fila[3 * x + 2] = int(128 + 127 * math.sin(x / 37.0) * cy)
        f.write(fila)
random.seed(7)
with open(f"{work}/zonas.txt", "w") as f:
    for zw, zh, n in grupos:
        for _ in range(n):
            f.write(f"{random.randrange(imagen - zw)} {random.randrange(imagen - zh)} {zw} {zh}\n")
