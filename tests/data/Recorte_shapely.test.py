"""zarvo-track clip against shapely.

Random lines (each x-monotone, so that no line crosses itself and shapely's
intersection keeps whole runs) and random star polygons clipped to a rectangle:
the number of pieces, their length and the polygons' area are what shapely gives
(within 1e-4). Lines whose segments pass through the rectangle with both ends
outside keep that piece. Coordinates are made single-precision first, as positions
are held."""

import os
import random
import struct
import subprocess
import sys
import math

from shapely.geometry import LineString, Polygon, box

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-track")
RECT = (2.0, 41.0, 3.0, 42.0)
TOL = 1e-4


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def clip(polylines, polygon):
    text = "\n".join("\n".join(f"{x:.9f} {y:.9f}" for x, y in p) + "\n" for p in polylines)
    args = [RUNNER, "clip", *map(str, RECT)] + (["--polygon"] if polygon else [])
    out = subprocess.run(args, input=text, capture_output=True, text=True)
    check(out.returncode == 0, f"clip: {out.stderr.strip()}")
    pieces = {}  # input number -> list of pieces, each a list of parts
    for line in out.stdout.splitlines():
        w = line.split()
        if w[0] == "polyline":
            current = pieces.setdefault(int(w[1]) - 1, [])
            current.append([])
        elif w[0] == "part":
            current[-1].append([])
        else:
            current[-1][-1].append((float(w[0]), float(w[1])))
    return pieces


def length(points):
    return sum(math.dist(points[i - 1], points[i]) for i in range(1, len(points)))


def ring_area(points):
    return abs(sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1]
                   for i in range(len(points)))) / 2


def near(a, b):
    return abs(a - b) <= TOL * max(1.0, abs(b))


def parts(geometry):
    return list(getattr(geometry, "geoms", [geometry])) if not geometry.is_empty else []


random.seed(11)
rect = box(*RECT)

lines = []
for _ in range(60):
    n = random.randint(2, 25)
    xs = sorted(random.uniform(1.5, 3.5) for _ in range(n))
    lines.append([(f32(x), f32(random.uniform(40.5, 42.5))) for x in xs])
# A segment through the rectangle whose ends both lie outside; one that misses it.
lines.append([(f32(1.5), f32(41.2)), (f32(3.5), f32(41.7))])
lines.append([(f32(1.0), f32(40.0)), (f32(1.5), f32(43.0))])
got = clip(lines, False)
for k, line in enumerate(lines):
    want = [g for g in parts(LineString(line).intersection(rect)) if g.geom_type == "LineString"]
    mine = got.get(k, [])
    check(len(mine) == len(want), f"line {k}: {len(mine)} pieces, shapely {len(want)}")
    check(near(sum(length(p[0]) for p in mine), sum(g.length for g in want)),
          f"line {k}: length {sum(length(p[0]) for p in mine)}, shapely {sum(g.length for g in want)}")
check(len(got.get(len(lines) - 2, [])) == 1, "a segment with both ends outside keeps its inside piece")

stars = []
for _ in range(40):
    cx, cy = random.uniform(1.8, 3.2), random.uniform(40.8, 42.2)
    n = random.randint(5, 16)
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    stars.append([(f32(cx + r * math.cos(a)), f32(cy + r * math.sin(a)))
                  for a, r in ((a, random.uniform(0.1, 0.9)) for a in angles)])
stars.append([(f32(5.0), f32(45.0)), (f32(5.5), f32(45.0)), (f32(5.2), f32(45.4))])
got = clip(stars, True)
for k, star in enumerate(stars):
    want = [g for g in parts(Polygon(star).intersection(rect)) if g.geom_type == "Polygon"]
    mine = [part for piece in got.get(k, []) for part in piece]
    check(len(mine) == len(want), f"star {k}: {len(mine)} parts, shapely {len(want)}")
    check(near(sum(ring_area(p) for p in mine), sum(g.area for g in want)),
          f"star {k}: area {sum(ring_area(p) for p in mine)}, shapely {sum(g.area for g in want)}")
    check(near(sum(length(p) for p in mine), sum(g.length for g in want)),
          f"star {k}: perimeter {sum(length(p) for p in mine)}, shapely {sum(g.length for g in want)}")
check(not got.get(len(stars) - 1), "a polygon outside the rectangle adds nothing")

finish()
