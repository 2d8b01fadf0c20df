#!/usr/bin/env python3
"""Colour ramps and the elevation filter side by side with GDAL's gdaldem: with the
stops that `zarvo-draw ramp hypso --stops` prints, gdaldem color-relief colours the
heights -100 ... 4500 within 2 per channel of the exact lookup; the unshaded filter
(5-6-5 pixels of the fast lookup scaled by 230/256) within 11 of gdaldem's colours
scaled alike, height 1 aside (the filter draws it as 2); hill shading alone, through
a grey ramp file, correlates with gdaldem hillshade -az 0 by at least 0.9; a tile
of big-endian samples gives the picture of the same tile in host order."""

import math
import os
import struct
import subprocess
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, scratch  # noqa: E402

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
TMP = scratch()


def draw(*args):
    return subprocess.run([DRAW, *map(str, args)], capture_output=True, text=True, check=True).stdout


def write_grid(path, rows, cellsize=1.0):
    with open(path, "w") as f:
        f.write(f"ncols {len(rows[0])}\nnrows {len(rows)}\nxllcorner 0\nyllcorner 0\n")
        f.write(f"cellsize {cellsize}\nNODATA_value -99999\n")
        for r in rows:
            f.write(" ".join(repr(v) for v in r) + "\n")


def write_raw(path, rows, big_endian=False):
    fmt = ">h" if big_endian else "<h"
    with open(path, "wb") as f:
        for r in rows:
            f.write(b"".join(struct.pack(fmt, int(v)) for v in r))


def gdaldem(*args):
    subprocess.run(["gdaldem", *map(str, args), "-q"], check=True, capture_output=True)


def rgb(path):
    return numpy.asarray(Image.open(path).convert("RGB"), dtype=numpy.int32)


# --- the stops of the hypsometric ramp as a gdaldem colour file ---
stops = [line.split() for line in draw("ramp", "hypso", "--stops").splitlines()]
check(len(stops) == 9, f"nine hypsometric stops: {stops}")
colours = os.path.join(TMP, "hypso.txt")
with open(colours, "w") as f:
    for value, _, hexa in stops:
        f.write(f"{value} {int(hexa[0:2], 16)} {int(hexa[2:4], 16)} {int(hexa[4:6], 16)}\n")

# --- exact lookup against color-relief on heights -100 ... 4500 in quarter metres ---
values = [-100 + 0.25 * i for i in range(18401)]
ours = {}
for chunk in range(0, len(values), 2000):
    for line in draw("ramp", "hypso", *values[chunk:chunk + 2000]).splitlines():
        v, exact, _ = line.split()
        ours[float(v)] = [int(exact[k:k + 2], 16) for k in (0, 2, 4)]
width = 401
rows = [values[i:i + width] for i in range(0, len(values), width)]
rows[-1] += [rows[-1][-1]] * (width - len(rows[-1]))
grid = os.path.join(TMP, "quarters.asc")
write_grid(grid, rows)
relief = os.path.join(TMP, "quarters.png")
gdaldem("color-relief", grid, colours, relief, "-of", "PNG")
theirs = rgb(relief)
worst = 0
for y, r in enumerate(rows):
    for x, v in enumerate(r):
        d = max(abs(a - b) for a, b in zip(ours[v], theirs[y, x]))
        if d > worst:
            worst, at = d, v
check(worst <= 2, f"exact lookup within 2 of color-relief (worst {worst} at {worst and at})")
print(f"exact lookup: worst channel difference {worst}")

# --- the unshaded filter against color-relief x 230/256 on whole metres ---
heights = list(range(-100, 4501))
raw = os.path.join(TMP, "heights.raw")
write_raw(raw, [heights])
picture = os.path.join(TMP, "heights.png")
draw("dem", raw, len(heights), 1, picture, "--spacing", 60, "--shade", 0)
write_grid(os.path.join(TMP, "heights.asc"), [heights])
gdaldem("color-relief", os.path.join(TMP, "heights.asc"), colours, os.path.join(TMP, "heights_gdal.png"), "-of",
        "PNG")
filtered, scaled = rgb(picture)[0], rgb(os.path.join(TMP, "heights_gdal.png"))[0] * 230 // 256
diff = numpy.abs(filtered - scaled).max(axis=1)
diff[heights.index(1)] = 0
check(diff.max() <= 11, f"unshaded filter within 11 of color-relief x 230/256 (worst {diff.max()} at "
      f"{heights[int(diff.argmax())]})")
print(f"unshaded filter: worst channel difference {diff.max()}")

# --- shading alone against hillshade, light from the north ---
W, H, CELL = 240, 180, 30.0
terrain = [[1200 + 400 * math.exp(-((x - 120) ** 2 + (y - 90) ** 2) / 2500.0) + 120 * math.sin(x / 17.0) *
            math.cos(y / 23.0) + 0.8 * y for x in range(W)] for y in range(H)]
terrain = [[int(round(v)) for v in r] for r in terrain]
raw = os.path.join(TMP, "terrain.raw")
write_raw(raw, terrain)
grey = os.path.join(TMP, "grey.dat")
with open(grey, "wb") as f:
    f.write(struct.pack("<iddi", 1, -10000.0, 10000.0, 2))
    for v in (-10000.0, 10000.0):
        f.write(struct.pack("<iBdd", 0x969696, 1, v, v))
shaded = os.path.join(TMP, "shaded.png")
draw("dem", raw, W, H, shaded, "--spacing", int(2 * CELL), "--ramp", grey)
write_grid(os.path.join(TMP, "terrain.asc"), terrain, CELL)
hill = os.path.join(TMP, "hill.png")
gdaldem("hillshade", os.path.join(TMP, "terrain.asc"), hill, "-az", 0, "-of", "PNG")
a = rgb(shaded)[1:-1, 1:-1, 1].ravel()
b = numpy.asarray(Image.open(hill).convert("L"), dtype=numpy.int32)[1:-1, 1:-1].ravel()
corr = numpy.corrcoef(a, b)[0, 1]
check(corr >= 0.9, f"shading correlates with hillshade -az 0 by {corr:.3f}")
print(f"shading against hillshade: correlation {corr:.3f}")

# --- byte order and contours: the same tile in both orders gives one picture ---
raw_be = os.path.join(TMP, "terrain_be.raw")
write_raw(raw_be, terrain, big_endian=True)
contours = os.path.join(TMP, "contours.png")
contours_be = os.path.join(TMP, "contours_be.png")
draw("dem", raw, W, H, contours, "--spacing", 60, "--step", 50, "--contours", 1)
draw("dem", raw_be, W, H, contours_be, "--spacing", 60, "--step", 50, "--contours", 1, "--big-endian")
c = rgb(contours)
check(numpy.array_equal(c, rgb(contours_be)), "big-endian samples give the host-order picture")
black = (c.sum(axis=2) == 0)
check(black[1:-1, 1:-1].sum() > 200, "contour lines are drawn")
check(not black[0, :].any() and not black[-1, :].any() and not black[:, 0].any() and not black[:, -1].any(),
      "no contours in the outermost lines of a tile without neighbours")

finish()
