#!/usr/bin/env python3
"""The kilometre lines of zarvo-draw grid side by side with PROJ (cs2cs): for a few
UTM views at 1 km spacing, every kilometre point that PROJ puts inside the view lies
within one pixel of the line drawn for it, every line PROJ shows in the view is
drawn, and the kilometre points of the easting lines sit where PROJ puts them.

PROJ's points are placed on the picture by the position of its top-left corner,
which the view finds backwards from a pixel, and --mpp: not by the forward road the
lines take. The corners and the centre asked for must agree with that placing, so
a view drawn shifted or scaled fails."""

import math
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-draw")
H = 1000.0
TOLERANCE = 1.0
failures = []

# (view projection, its central meridian, centre lon, centre lat, metres per pixel, width, height)
VIEWS = [
    ("UTM31N", 3, 2.0, 41.5, 10, 400, 300),
    ("UTM31N", 3, 0.0, 45.0, 10, 400, 300),  # across the boundary of zones 30 and 31
    ("UTM31S", 3, 3.0, -33.9, 10, 400, 300),  # southern: continuous northings below 0
    ("UTM30N", -3, -0.01, 52.0, 10, 400, 300),  # zone 31 lines in a zone 30 view
]


def tmerc(cm):
    # Transverse Mercator of a UTM zone without the southern false northing: the
    # grid's continuous northings as they are.
    return f"+proj=tmerc +lat_0=0 +lon_0={cm} +k=0.9996 +x_0=500000 +y_0=0 +datum=WGS84"


def cs2cs(src, dst, points):
    text = "".join(f"{a:.9f} {b:.9f}\n" for a, b in points)
    out = subprocess.run(["cs2cs", "-f", "%.9f"] + src.split() + ["+to"] + dst.split(), input=text,
                         capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def zone_cm(zone):
    return zone * 6 - 183


def draw(view):
    name, _, lon, lat, mpp, w, h = view
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [RUNNER, "grid", "--proj", name, "--center", f"{lon},{lat}", "--mpp", str(mpp), "--size",
               f"{w}x{h}", "--dump", os.path.join(tmp, "grid.png")]
        out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    corners, lines = None, []
    for row in out.splitlines():
        kind, *fields = row.split()
        if kind == "C":
            continue
        if kind == "V":
            lon0, lat0, lon1, lat1 = (float(v) for v in fields)
            corners = ((lon0, lat0), (lon1, lat1))
            continue
        zone, value, *points = fields
        # A device point names the pixel it falls in: compare with that pixel's centre.
        pts = [tuple(int(c) + 0.5 for c in p.split(",")) for p in points]
        lines.append((kind, int(zone), float(value), pts))
    return corners, lines


def distance_to_polyline(p, pts):
    best = math.inf
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy))
    return best


def check_view(view):
    name, cm, lon, lat, mpp, w, h = view
    label = f"{name} at {lon},{lat}, {mpp} m/px"
    view_corners, lines = draw(view)
    drawn = {(k, z, v): pts for k, z, v, pts in lines if k in "NE"}
    (x0, y0), (x1, y1), (xc, yc) = cs2cs("+proj=latlong +datum=WGS84", tmerc(cm),
                                         list(view_corners) + [(lon, lat)])

    def pixel(x, y):
        return ((x - x0) / mpp, (y0 - y) / mpp)

    # The bottom-right corner lies one picture away; the centre asked for is within a
    # pixel of the middle each way (the view is centred to a whole pixel).
    for name, p, q in (("bottom-right corner", pixel(x1, y1), (w, h)), ("centre", pixel(xc, yc), (w / 2, h / 2))):
        if max(abs(p[0] - q[0]), abs(p[1] - q[1])) > TOLERANCE + 0.05:
            failures.append(f"{label}: {name} at {p[0]:.2f},{p[1]:.2f} px, not {q[0]},{q[1]}")

    def inside(p):
        return 1 <= p[0] <= w - 1 and 1 <= p[1] <= h - 1

    corners = cs2cs(tmerc(cm), "+proj=latlong +datum=WGS84",
                    [(xc + dx * w * mpp, yc + dy * h * mpp) for dx in (-0.6, 0.6) for dy in (-0.6, 0.6)])
    zones = range(int(math.floor((min(c[0] for c in corners) + 180) / 6)) + 1,
                  int(math.floor((max(c[0] for c in corners) + 180) / 6)) + 2)
    worst, points, expected = 0.0, 0, 0
    for zone in zones:
        extent = cs2cs("+proj=latlong +datum=WGS84", tmerc(zone_cm(zone)), corners)
        e0, e1 = (math.floor(f(e for e, _ in extent) / H) * H for f in (min, max))
        n0, n1 = (math.floor(f(n for _, n in extent) / H) * H for f in (min, max))
        grid = [(e, n) for e in frange(e0, e1 + H) for n in frange(n0, n1 + H)]
        geo = cs2cs(tmerc(zone_cm(zone)), "+proj=latlong +datum=WGS84", grid)
        view_xy = cs2cs("+proj=latlong +datum=WGS84", tmerc(cm), geo)
        seen, kilometre_points = {}, {}
        margin = 2 * mpp / 111000 / math.cos(math.radians(lat))
        for (e, n), (glon, _), (x, y) in zip(grid, geo, view_xy):
            p = pixel(x, y)
            if not inside(p):
                continue
            kilometre_points.setdefault(e, []).append(p)
            # Points on the zone's own side of its boundaries, away from them.
            if zone_cm(zone) - 3 + margin < glon < zone_cm(zone) + 3 - margin:
                seen.setdefault(("E", zone, e), []).append(p)
                seen.setdefault(("N", zone, n), []).append(p)
        for key, expected_points in seen.items():
            if len(expected_points) < 2:
                continue
            expected += 1
            if key not in drawn:
                failures.append(f"{label}: line {key} not drawn")
                continue
            for p in expected_points:
                worst = max(worst, distance_to_polyline(p, drawn[key]))
                points += 1
            # The easting lines' vertices inside the view are kilometre points.
            if key[0] == "E":
                for q in drawn[key][1:-1]:
                    if inside(q):
                        worst = max(worst, min(math.dist(q, p) for p in kilometre_points[key[2]]))
    print(f"{label}: {expected} lines, {points} kilometre points, largest offset {worst:.3f} px")
    if worst > TOLERANCE:
        failures.append(f"{label}: offset {worst:.3f} px")
    if expected == 0:
        failures.append(f"{label}: no kilometre line in view")


def frange(a, b):
    v = a
    while v < b:
        yield v
        v += H


for v in VIEWS:
    check_view(v)
if failures:
    print("\n".join(failures))
    sys.exit(1)
