#!/usr/bin/env python3
"""zarvo-coords side by side with PROJ (cct) and GeographicLib (GeodSolve) on the
same points: Molodensky datum shifts, NTv2 grid shifts both ways, ellipsoidal
distances. Prints the largest differences found."""

import csv
import math
import os
import subprocess
import sys

BIN = sys.argv[1]
SOURCE = os.environ.get("ZARVO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RUNNER = os.path.join(BIN, "zarvo-coords")
GRIDS = "/usr/share/proj"
failures = []


def run(cmd, text):
    return subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout.split("\n")


def metres(lon1, lat1, lon2, lat2):
    """Ground distance of a small difference in degrees."""
    k = math.pi / 180 * 6378137
    return math.hypot((lon1 - lon2) * k * math.cos(math.radians(lat1)), (lat1 - lat2) * k)


def rows(name):
    with open(os.path.join(SOURCE, "data", name), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


def check(label, worst, limit):
    print(f"{label}: largest difference {worst * 1000:.6f} mm (limit {limit * 1000:g} mm)")
    if worst > limit:
        failures.append(label)


def grid_points(lon0, lon1, lat0, lat1, n=7):
    for i in range(n):
        for j in range(n):
            yield (lon0 + (lon1 - lon0) * (i + 0.37) / n, lat0 + (lat1 - lat0) * (j + 0.41) / n)


def molodensky():
    ellipsoids = {r["name"]: (float(r["a"]), float(r["inverse_flattening"])) for r in rows("ellipsoids.csv")}
    datums = {r["name"]: r for r in rows("datums.csv")}
    cases = [
        ("European 1950", "WGS 84", (-9, 30, 36, 70)),
        ("WGS 84", "European 1950", (-9, 30, 36, 70)),
        ("Ord Srvy Grt Britn", "WGS 84", (-7, 2, 50, 58)),
        ("Tokyo", "WGS 84", (128, 146, 30, 45)),
        ("NAD27 CONUS", "European 1950", (-120, -70, 25, 49)),
        ("NTF France", "WGS 84", (-20, -10, 30, 40)),
        ("Ireland 1965", "Potsdam", (-10, -6, 51, 55)),
    ]
    worst = 0.0
    for src, dst, (lon0, lon1, lat0, lat1) in cases:
        a1, rf1 = ellipsoids[datums[src]["ellipsoid"]]
        a2, rf2 = ellipsoids[datums[dst]["ellipsoid"]]
        dx, dy, dz = (float(datums[src][k]) - float(datums[dst][k]) for k in ("dx", "dy", "dz"))
        points = list(grid_points(lon0, lon1, lat0, lat1))
        text = "".join(f"{lon:.10f} {lat:.10f}\n" for lon, lat in points)
        ours = run([RUNNER, "datum", src, dst], text)
        proj = run(["cct", "-d", "12", "+proj=molodensky", f"+a={a1!r}", f"+rf={rf1!r}", f"+da={a2 - a1!r}",
                    f"+df={1 / rf2 - 1 / rf1!r}", f"+dx={dx!r}", f"+dy={dy!r}", f"+dz={dz!r}"],
                   "".join(f"{lon:.10f} {lat:.10f} 0\n" for lon, lat in points))
        for o, p in zip(ours, proj):
            if not o.strip():
                continue
            ox, oy = map(float, o.split()[:2])
            px, py = map(float, p.split()[:2])
            worst = max(worst, metres(ox, oy, px, py))
    check("Molodensky against cct", worst, 0.001)


def ntv2():
    # Interior boxes of each grid (longitude east, latitude), away from the edges.
    grids = {
        "ntf_r93.gsb": (-4.5, 8.5, 41.5, 51.5),
        "BETA2007.gsb": (5.8, 15.0, 47.3, 55.0),
        "CHENYX06.gsb": (5.6, 10.8, 45.5, 48.0),
        "nzgd2kgrid0005.gsb": (166.5, 179.5, -47.5, -34.5),
    }
    for name, box in grids.items():
        path = os.path.join(GRIDS, name)
        points = list(grid_points(*box, n=9))
        text = "".join(f"{lon:.10f} {lat:.10f}\n" for lon, lat in points)
        for inverse, limit in ((False, 0.0001), (True, 0.005)):
            ours = run([RUNNER, "ntv2", path] + (["--inverse"] if inverse else []), text)
            proj = run(["cct", "-d", "12"] + (["-I"] if inverse else []) + ["+proj=hgridshift", f"+grids={path}"],
                       "".join(f"{lon:.10f} {lat:.10f} 0\n" for lon, lat in points))
            worst, compared = 0.0, 0
            for o, p in zip(ours, proj):
                if not o.strip() or o.startswith("outside"):
                    continue
                ox, oy = map(float, o.split()[:2])
                px, py = map(float, p.split()[:2])
                if not all(math.isfinite(v) for v in (px, py)):
                    continue
                worst = max(worst, metres(ox, oy, px, py))
                compared += 1
            if compared < len(points) // 2:
                failures.append(f"{name}: only {compared} points compared")
            check(f"NTv2 {name} {'inverse' if inverse else 'forward'} against cct ({compared} points)", worst, limit)


def distances():
    lines = []
    for lat in (-60, -33, 0, 20, 41, 65):
        for az in (0, 35, 90, 150, 270):
            for km in (0.5, 10, 50, 100):
                lat2 = lat + km / 111.0 * math.cos(math.radians(az))
                lon2 = 2.0 + km / (111.0 * math.cos(math.radians(lat))) * math.sin(math.radians(az))
                lines.append((2.0, lat, lon2, lat2))
    ours = run([RUNNER, "dist", "3"], "".join("%.10f %.10f %.10f %.10f\n" % l for l in lines))
    geod = run(["GeodSolve", "-i", "-p", "6"], "".join("%.10f %.10f %.10f %.10f\n" % (l[1], l[0], l[3], l[2]) for l in lines))
    worst_rel, worst_abs, worst_az = 0.0, 0.0, 0.0
    for o, g in zip(ours, geod):
        if not o.strip():
            continue
        d, az = map(float, o.split())
        azi1, _, s12 = map(float, g.split())
        worst_abs = max(worst_abs, abs(d - s12))
        worst_rel = max(worst_rel, abs(d - s12) / s12)
        diff = abs((az - azi1 + 180) % 360 - 180)
        worst_az = max(worst_az, diff)
    print(f"Short-line distance against GeodSolve (lines up to 100 km): largest difference {worst_abs * 1000:.3f} mm, "
          f"relative {worst_rel:.2e}; azimuth {worst_az:.6f} degrees")
    if worst_rel > 1e-6:
        failures.append("distance")
    if worst_az > 0.01:
        failures.append("azimuth")


molodensky()
ntv2()
distances()
if failures:
    print("FAILED:", ", ".join(failures))
    sys.exit(1)
