"""zarvo-vmap geom nearest, length and point-at beside shapely and pyproj on generated
lines in the raw longitude/latitude plane.

nearest: the distance equals shapely's line.distance(point) (1e-9 relative), the
point found is shapely's nearest point, and it lies on the segment the index names
(the last vertex names itself). length: pyproj's great-circle length on the
6,371,000 m sphere (within the float the polyline keeps). point-at: the point at the
fraction of the segment where pyproj's cumulative lengths reach the distance;
"none" past the end."""

import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from formas_prueba import f32, paseo  # noqa: E402

from pyproj import Geod  # noqa: E402
from shapely.geometry import LineString, Point  # noqa: E402
from shapely.ops import nearest_points  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
rnd = random.Random(6702)
esfera = Geod(a=6371000, b=6371000)


def wkt(pts):
    return "LINESTRING (" + ", ".join(f"{x!r} {y!r}" for x, y in pts) + ")"


def geom(args, lines):
    p = subprocess.run([VMAP, "geom"] + args, input="\n".join(lines) + "\n", capture_output=True, text=True)
    check(p.returncode == 0, f"geom {args}: {p.stderr}")
    return p.stdout.split("\n")[:-1]


def seg_dist(p, a, b):
    return LineString([a, b]).distance(Point(p)) if a != b else Point(a).distance(Point(p))


lines = [paseo(rnd, 70, [0.001, 0.05, 1], 1, 40) for _ in range(200)]

# nearest: points around each line, some far off, some near its ends.
nearest_checked = 0
for pts, step in lines:
    line = LineString(pts)
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    for _ in range(5):
        q = (f32(rnd.uniform(min(xs) - 3 * step, max(xs) + 3 * step)),
             f32(rnd.uniform(min(ys) - 3 * step, max(ys) + 3 * step)))
        got = geom(["nearest", f"{q[0]!r},{q[1]!r}"], [wkt(pts)])
        check(len(got) == 1 and got[0] != "none", f"nearest {q} of {len(pts)} points: {got}")
        if len(got) != 1 or got[0] == "none":
            continue
        d, i, foot = got[0].split("\t")
        d, i = float(d), int(i)
        fx, fy = (float(v) for v in foot[len("POINT ("):-1].split())
        want = line.distance(Point(q))
        check(abs(d - want) <= 1e-9 * max(want, 1e-12), f"nearest {q}: distance {d} against {want}")
        ref = nearest_points(line, Point(q))[0]
        check(math.hypot(fx - ref.x, fy - ref.y) <= 1e-9 * want + 1e-11,
              f"nearest {q}: point {fx},{fy} against {ref.x},{ref.y}")
        on = seg_dist((fx, fy), pts[i], pts[i + 1]) if i + 1 < len(pts) else Point(pts[i]).distance(Point(fx, fy))
        check(0 <= i < len(pts) and on <= 1e-9 * step, f"nearest {q}: index {i} of {len(pts)} points, {on} off")
        nearest_checked += 1

# length and point-at.
texts = [wkt(pts) for pts, _ in lines]
lengths = geom(["length"], texts)
check(len(lengths) == len(texts), "one length a line")
at_checked = 0
for (pts, _), got in zip(lines, lengths):
    lons, lats = [x for x, _ in pts], [y for _, y in pts]
    want = esfera.line_length(lons, lats)
    check(abs(float(got) - want) <= 1e-6 * want + 1e-3, f"length {got} against {want} of {len(pts)} points")
    seg = [esfera.line_length(lons[k - 1:k + 1], lats[k - 1:k + 1]) for k in range(1, len(pts))]
    for km in (0.0, rnd.uniform(0, want / 1000), want / 1000 * 1.01 + 0.01):
        got_at = geom(["point-at", repr(km)], [wkt(pts)])[0]
        rest, expect = km * 1000, None
        for k, d in enumerate(seg, start=1):
            if rest < d and d > 0.001:
                f = rest / d
                a, b = pts[k - 1], pts[k]
                expect = (f32(a[0] + (b[0] - a[0]) * f), f32(a[1] + (b[1] - a[1]) * f))
                break
            rest -= d
        if expect is None:
            check(got_at == "none", f"point-at {km} past {want} m: {got_at}")
        else:
            gx, gy = (float(v) for v in got_at[len("POINT ("):-1].split())
            # Within two float steps: the sums of segment lengths differ in their last bits.
            check(math.hypot(gx - expect[0], gy - expect[1]) <= 2.5e-7 * max(abs(expect[0]), abs(expect[1]), 1),
                  f"point-at {km}: {got_at} against {expect}")
        at_checked += 1

print(f"{nearest_checked} nearest points, {len(lines)} lengths, {at_checked} points along")
finish()
