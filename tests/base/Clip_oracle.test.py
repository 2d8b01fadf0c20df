"""Checks the polygon clipper against shapely on random polygons with holes.

Each polygon is a few star-shaped (or self-crossing) contours read by the even-odd rule (their
symmetric difference), on a fine random grid or on a coarse integer grid that
makes shared vertices, collinear and horizontal edges common. Further pairs of long
smooth contours (hundreds of vertices between the events of the sweep) come
nearly touching, shifted by tiny amounts, crossing at grazing angles or sharing
a run of vertices. Every pair is
clipped with all four operations in one runner call; the result must cover the
same area as shapely's, with a symmetric difference of no area, and its contours
must be flagged by orientation (outer clockwise, holes counter-clockwise).
argv[1] is the folder of the runners.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

from shapely.geometry import LineString, Polygon
from shapely.ops import polygonize, unary_union

OPS = ["difference", "intersection", "xor", "union"]
PAIRS = 3000
LONG_PAIRS = 120
SEED = 20240611


def star(rng, grid):
    n = rng.randint(3, 12)
    cx, cy = rng.uniform(20, 80), rng.uniform(20, 80)
    angles = [rng.uniform(0, 2 * math.pi) for _ in range(n)]
    if rng.random() < 0.8:  # otherwise the contour crosses itself
        angles.sort()
    pts = []
    for a in angles:
        r = rng.uniform(5, 40)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if grid:
            x, y = float(round(x / 10)), float(round(y / 10))
        pts.append((x, y))
    if rng.random() < 0.5:
        pts.reverse()
    return pts


def random_polygon(rng):
    grid = rng.random() < 0.4
    contours = [star(rng, grid) for _ in range(rng.randint(1, 3))]
    if rng.random() < 0.3:  # an explicit hole inside the first contour's centre
        xs = [p[0] for p in contours[0]]
        ys = [p[1] for p in contours[0]]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        d = 0.5 if grid else 3.0
        contours.append([(cx - d, cy - d), (cx + d, cy - d), (cx + d, cy + d), (cx - d, cy + d)])
    return contours


def lobed(n, cx, cy, r, amp, k, phase):
    return [(cx + (r + amp * math.sin(k * 2 * math.pi * i / n + phase)) * math.cos(2 * math.pi * i / n),
             cy + (r + amp * math.sin(k * 2 * math.pi * i / n + phase)) * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def long_pair(rng, kind):
    n = rng.choice([150, 300, 500])
    r = rng.uniform(20, 40)
    a = lobed(n, 50, 50, r, rng.uniform(0, 8), rng.randint(0, 7), rng.uniform(0, 6))
    if kind == 0:  # nearly touching circles, from outside or inside
        gap = rng.choice([0.0, 1e-12, 1e-7, -1e-7])
        a = lobed(n, 50, 50, r, 0, 0, 0)
        r2 = rng.uniform(5, 30)
        d = r + r2 + gap if rng.random() < 0.5 else r - r2 - gap
        b = lobed(n, 50 + d, 50, r2, 0, 0, 0)
    elif kind == 1:  # the same contour shifted by a hair
        d = rng.choice([1e-15, 1e-11, 1e-6])
        b = [(x + d, y + d * rng.random()) for x, y in a]
    elif kind == 2:  # the same outline with other vertices: crossings at grazing angles
        b = lobed(n + 1, 50, 50, r, 0, 0, 0)
        a = lobed(n, 50, 50, r, 0, 0, 0)
    elif kind == 3:  # a run of shared vertices, then apart
        m = rng.randint(n // 4, 3 * n // 4)
        b = a[:m] + [(50 + (x - 50) * 0.6, 50 + (y - 50) * 0.6) for x, y in a[m:]][::-1]
    else:  # another lobed contour nearby
        b = lobed(n, 50 + rng.uniform(-15, 15), 50 + rng.uniform(-15, 15), rng.uniform(15, 35),
                  rng.uniform(0, 8), rng.randint(0, 7), 0)
    if rng.random() < 0.5:
        b.reverse()
    return [a], [b]


def crossings_odd(contours, x, y):
    inside = False
    for c in contours:
        for i in range(len(c)):
            (x1, y1), (x2, y2) = c[i], c[(i + 1) % len(c)]
            if (y1 > y) != (y2 > y) and x1 + (y - y1) * (x2 - x1) / (y2 - y1) > x:
                inside = not inside
    return inside


def even_odd(contours):
    """The region of contours under the even-odd rule, as a shapely geometry: the
    faces of the noded contour edges whose inner point a ray leaves an odd number
    of times (contours may cross or touch themselves and each other)."""
    edges = [LineString([c[i], c[(i + 1) % len(c)]]) for c in contours for i in range(len(c))
             if c[i] != c[(i + 1) % len(c)]]
    if not edges:
        return Polygon()
    faces = []
    for face in polygonize(unary_union(edges)):
        p = face.representative_point()
        if crossings_odd(contours, p.x, p.y):
            faces.append(face)
    return unary_union(faces) if faces else Polygon()


def signed_area(c):
    return sum(c[i][0] * c[(i + 1) % len(c)][1] - c[(i + 1) % len(c)][0] * c[i][1] for i in range(len(c))) / 2


def write_contours(out, contours):
    for c in contours:
        out.write("contour %d 0\n" % len(c))
        for x, y in c:
            out.write("%.17g %.17g\n" % (x, y))


def read_results(text):
    results, lines, i = [], text.split("\n"), 0
    while i < len(lines) and lines[i]:
        n = int(lines[i].split()[1])
        i += 1
        contours = []
        for _ in range(n):
            _, count, hole = lines[i].split()
            i += 1
            pts = [tuple(map(float, lines[i + k].split())) for k in range(int(count))]
            i += int(count)
            contours.append((int(hole), pts))
        results.append(contours)
    return results


def main():
    runner = os.path.join(sys.argv[1], "zarvo-base")
    rng = random.Random(SEED)
    cases = []
    pairs = [(random_polygon(rng), random_polygon(rng)) for _ in range(PAIRS)]
    pairs += [long_pair(rng, k % 5) for k in range(LONG_PAIRS)]
    for a, b in pairs:
        for op in OPS:
            cases.append((op, a, b))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "cases.txt")
        with open(path, "w") as out:
            for op, a, b in cases:
                out.write("case %s %d %d\n" % (op, len(a), len(b)))
                write_contours(out, a)
                write_contours(out, b)
        run = subprocess.run([runner, "clip-batch", path], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        print(run.stderr)
        return 1
    results = read_results(run.stdout)
    if len(results) != len(cases):
        print("expected %d results, got %d" % (len(cases), len(results)))
        return 1

    regions = {}
    for _, a, b in cases[::4]:
        regions[id(a)], regions[id(b)] = even_odd(a), even_odd(b)
    failures = 0
    for n, ((op, a, b), got) in enumerate(zip(cases, results)):
        ga, gb = regions[id(a)], regions[id(b)]
        want = {"difference": ga.difference, "intersection": ga.intersection,
                "xor": ga.symmetric_difference, "union": ga.union}[op](gb)
        mine = even_odd([pts for _, pts in got])
        scale = max(1.0, ga.area, gb.area)
        problems = []
        if abs(mine.area - want.area) > 1e-9 * scale:
            problems.append("area %.17g, expected %.17g" % (mine.area, want.area))
        if mine.symmetric_difference(want).area > 1e-9 * scale:
            problems.append("symmetric difference %.3g" % mine.symmetric_difference(want).area)
        for hole, pts in got:
            area = signed_area(pts)
            if len(pts) < 3 or (abs(area) > 1e-9 * scale and (area > 0) != (hole == 1)):
                problems.append("contour flagged %d has signed area %.17g" % (hole, signed_area(pts)))
                break
        if problems:
            failures += 1
            if failures <= 5:
                print("case %d (%s):\n  A=%r\n  B=%r\n  %s" % (n + 1, op, a, b, "; ".join(problems)))
    print("%d of %d clips differ from the oracle" % (failures, len(cases)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
