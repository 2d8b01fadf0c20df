"""zarvo-track contours against gdal_contour.

A synthetic 400 x 300 grid of hills, a basin below sea level and a void: per level
the lengths of our contour lines match gdal_contour's lines (within 1e-4, plus 1 m)
once gdal's are clipped to the rectangle of the nodes and the void's cells taken
out (gdal runs half a cell past the border and into voids, where a cell with a
missing corner gives us nothing). We draw no level 0, and a hill top closes."""

import json
import math
import os
import subprocess
import sys
import tempfile

from shapely.geometry import box, shape
from shapely.ops import unary_union

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
COLS, ROWS, CELL = 400, 300, 30.0
X0, Y0 = 500000.0, 4000000.0  # lower left corner
NODATA = -9999
INTERVAL = 100


def elevation(c, r):
    x, y = c * CELL, (ROWS - 1 - r) * CELL
    z = 100.0 + 0.05 * x
    for cx, cy, h, s in ((3000, 5000, 900, 1200), (8500, 3000, 700, 900), (10500, 7000, 500, 700)):
        z += h * math.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (2 * s * s))
    z -= 600 * math.exp(-((x - 6000) ** 2 + (y - 1500) ** 2) / (2 * 800 * 800))
    return z


def void(c, r):
    return 250 <= c < 270 and 100 <= r < 115


def write_grid(path):
    with open(path, "w") as f:
        f.write(f"ncols {COLS}\nnrows {ROWS}\nxllcorner {X0}\nyllcorner {Y0}\ncellsize {CELL}\n"
                f"NODATA_value {NODATA}\n")
        for r in range(ROWS):
            f.write(" ".join(str(NODATA) if void(c, r) else f"{elevation(c, r):.3f}" for c in range(COLS)) + "\n")


def node_xy(c, r):
    return X0 + (c + 0.5) * CELL, Y0 + (ROWS - 1 - r + 0.5) * CELL


def ours(grid):
    out = subprocess.run([RUNNER, "contours", grid, str(INTERVAL)], capture_output=True, text=True)
    check(out.returncode == 0, f"contours: {out.stderr.strip()}")
    levels, closed, total = {}, 0, None
    for line in out.stdout.splitlines():
        f = line.split("\t")
        if f[0] == "total":
            total = (int(f[1]), int(f[2]))
            continue
        levels[float(f[0])] = levels.get(float(f[0]), 0.0) + float(f[2])
        closed += int(f[3])
    return levels, closed, total


def gdal(grid, tmp):
    out = os.path.join(tmp, "gdal.geojson")
    subprocess.run(["gdal_contour", "-q", "-a", "elev", "-i", str(INTERVAL), "-f", "GeoJSON", grid, out],
                   check=True)
    # The area our cells cover: between the outer nodes, less every cell with a void corner.
    x1, y1 = node_xy(0, ROWS - 1)
    x2, y2 = node_xy(COLS - 1, 0)
    holes = []
    for r in range(1, ROWS):
        for c in range(1, COLS):
            if void(c - 1, r - 1) or void(c - 1, r) or void(c, r - 1) or void(c, r):
                xa, ya = node_xy(c - 1, r)
                holes.append(box(xa, ya, xa + CELL, ya + CELL))
    area = box(x1, y1, x2, y2).difference(unary_union(holes))
    levels = {}
    with open(out) as f:
        for feature in json.load(f)["features"]:
            level = float(feature["properties"]["elev"])
            length = shape(feature["geometry"]).intersection(area).length
            levels[level] = levels.get(level, 0.0) + length
    return levels


with tempfile.TemporaryDirectory() as tmp:
    grid = os.path.join(tmp, "hills.asc")
    write_grid(grid)
    mine, closed, total = ours(grid)
    theirs = gdal(grid, tmp)
    check(0.0 not in mine, "no level 0 is drawn")
    check(closed >= 3, f"the hill tops close ({closed} closed lines)")
    check(total is not None and total[0] > 0 and total[1] >= total[0], f"total line {total}")
    check(min(mine) < 0, f"the basin gives levels below 0 ({min(mine)})")
    wanted = {lv: ln for lv, ln in theirs.items() if lv != 0 and ln > 0}
    check(set(mine) == set(wanted), f"levels {sorted(mine)} against gdal's {sorted(wanted)}")
    for level in sorted(wanted):
        got = mine.get(level, 0.0)
        check(abs(got - wanted[level]) <= 1e-4 * wanted[level] + 1.0,
              f"level {level}: {got:.3f} m against gdal's {wanted[level]:.3f} m")

finish()
