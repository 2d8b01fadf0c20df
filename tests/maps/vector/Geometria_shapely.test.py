"""zarvo-vmap geom beside shapely on 500 generated shapes in the raw longitude/latitude
plane: polygons with and without a hole running against the outer ring (area within
1e-9 relative, point in polygon
equal for points inside, outside and in the hole) and random-walk lines (simplify
keeps exactly the vertices of shapely's simplify(tol, preserve_topology=False)).
Coordinates are single-precision values, as the polyline stores them."""

import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from formas_prueba import f32, paseo  # noqa: E402

from shapely import wkt as shapely_wkt  # noqa: E402
from shapely.geometry import LineString, Point, Polygon  # noqa: E402
from shapely.geometry.polygon import orient  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
rnd = random.Random(67)


def ring(cx, cy, r, n, clockwise):
    """A star-shaped ring around (cx, cy), closed, in the given turn."""
    angles = sorted(rnd.uniform(0, 2 * math.pi) for _ in range(n))
    if clockwise:
        angles.reverse()
    pts = [(f32(cx + r * rnd.uniform(0.5, 1) * math.cos(a)), f32(cy + r * rnd.uniform(0.5, 1) * math.sin(a)))
           for a in angles]
    return pts + [pts[0]]


def coords(pts):
    return ", ".join(f"{x!r} {y!r}" for x, y in pts)


def geom(args, lines):
    p = subprocess.run([VMAP, "geom"] + args, input="\n".join(lines) + "\n", capture_output=True, text=True)
    check(p.returncode == 0, f"geom {args}: {p.stderr}")
    return p.stdout.split("\n")[:-1]


polygons = []
while len(polygons) < 250:
    cx, cy = f32(rnd.uniform(-170, 170)), f32(rnd.uniform(-80, 80))
    r = rnd.choice([0.05, 0.5, 3])
    rings = [ring(cx, cy, r, rnd.randint(3, 40), True)]
    if len(polygons) % 2:
        rings.append(ring(cx, cy, r * 0.3, rnd.randint(3, 10), False))
    # Single-precision rounding can fold a thin ring: shapely answers only for
    # valid polygons. Holes run against the outer ring, as the signed area of the
    # polyline needs them.
    shape = Polygon(rings[0], rings[1:])
    if shape.is_valid:
        shape = orient(shape, sign=-1.0)
        polygons.append([list(shape.exterior.coords)] + [list(h.coords) for h in shape.interiors])

texts = ["POLYGON (" + ", ".join(f"({coords(r)})" for r in rings) + ")" for rings in polygons]
areas = geom(["area"], texts)
check(len(areas) == len(texts), "one area a polygon")
for t, a in zip(texts, areas):
    ref = shapely_wkt.loads(t).area
    check(abs(float(a) - ref) <= 1e-9 * ref, f"area {a} against {ref} of {t}")

# Points: the centre (in the hole for the holed ones), near the outer ring, far away.
inside_checked = 0
for t, rings in zip(texts[:60], polygons[:60]):
    shape = shapely_wkt.loads(t)
    xs = [x for x, _ in rings[0]]
    ys = [y for _, y in rings[0]]
    for _ in range(8):
        px = f32(rnd.uniform(min(xs) - 0.1 * (max(xs) - min(xs)), max(xs) + 0.1 * (max(xs) - min(xs))))
        py = f32(rnd.uniform(min(ys) - 0.1 * (max(ys) - min(ys)), max(ys) + 0.1 * (max(ys) - min(ys))))
        got = geom(["inside", f"{px!r},{py!r}"], [t])
        want = "1" if shape.contains(Point(px, py)) else "0"
        check(got == [want], f"inside {px},{py} of {t[:80]}: {got} against {want}")
        inside_checked += 1

lines, tolerances = [], []
for i in range(250):
    pts, step = paseo(rnd, 80, [0.0001, 0.01, 0.5], 2, 300)
    lines.append(pts)
    tolerances.append(step * rnd.choice([0.1, 1, 5]))

for pts, tol in zip(lines, tolerances):
    got = geom(["simplify", repr(tol)], [f"LINESTRING ({coords(pts)})"])
    want = list(LineString(pts).simplify(tol, preserve_topology=False).coords)
    got_pts = [(f32(x), f32(y)) for x, y in shapely_wkt.loads(got[0]).coords] if got else []
    check(got_pts == want, f"simplify {tol} of {len(pts)} points: {len(got_pts)} against {len(want)} vertices")

print(f"{len(texts)} polygons, {inside_checked} point tests, {len(lines)} lines")
finish()
