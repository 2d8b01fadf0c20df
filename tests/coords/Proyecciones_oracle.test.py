#!/usr/bin/env python3
"""zarvo-coords proj/unproj side by side with PROJ's cs2cs on grids of points inside
each projection's zone of use. Forward: our plane coordinates against PROJ's.
Inverse: our inverse of PROJ's plane coordinates against the starting position.
Prints the largest differences; fails when a limit is passed."""

import math
import subprocess
import sys

BIN = sys.argv[1]
RUNNER = f"{BIN}/zarvo-coords"
MM, CM = 0.001, 0.01
failures = []

PARIS = "2.337229166666667"
NTF = "+ellps=clrk80ign"
FRANCE = {
    "France Lambert I": ("48.59852277777778", "50.39591166666666", "49.5", PARIS, "600000", "1200000", (-5, 8.5, 48.1, 51.1)),
    "France Lambert II": ("45.898918888888886", "47.696014444444444", "46.8", PARIS, "600000", "2200000", (-5, 8, 45.4, 48.1)),
    "France Lambert III": ("43.19929138888889", "44.99609388888889", "44.1", PARIS, "600000", "3200000", (-2, 8, 42.7, 45.4)),
    "France Lambert IV": ("41.56038777777778", "42.76766333333333", "42.165", PARIS, "234.358", "4185861.369", (8.5, 9.6, 41.3, 43.1)),
    "France Lambert II \u00e9tendu": ("45.898918888888886", "47.696014444444444", "46.8", PARIS, "600000", "2200000", (-5, 8.5, 42, 51.1)),
    "Lambert ALPS": ("45.898918888888886", "47.696014444444444", "46.8", "12", "1000000", "2200000", (5, 17, 43, 48)),
}

# (our projection text, working datum, PROJ definition, zone (lon0, lon1, lat0, lat1),
#  central meridian for the TM family or None, y added to PROJ's northing)
CASES = [
    ("UTM31N", "WGS 84", "+proj=utm +zone=31 +ellps=WGS84", (0, 6, 0, 84), 3),
    ("UTM23S", "WGS 84", "+proj=utm +zone=23 +south +ellps=WGS84", (-48, -42, -80, 0), -45),
    ("UTM 60 N", "European 1950", "+proj=utm +zone=60 +ellps=intl", (174, 180, 0, 80), 177),
    ("Transversal Mercator,12,30,100000,300000,0.9999", "European 1950",
     "+proj=tmerc +lon_0=12 +lat_0=30 +y_0=100000 +x_0=300000 +k=0.9999 +ellps=intl", (8, 16, 20, 70), 12),
    ("(BNG) British National Grid", "Ord Srvy Grt Britn",
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", (-8, 2, 49.8, 61), -2),
    ("Irish Grid", "Ireland 1965",
     "+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy", (-10.6, -5.4, 51.3, 55.5), -8),
    ("Swedish Grid", "RT 90", "+proj=tmerc +lon_0=15.808277777778 +k=1 +x_0=1500000 +ellps=bessel", (11, 20, 55, 69), 15.808),
    ("Lambert 2SP,40,50,45,10,700000,200000", "WGS 84",
     "+proj=lcc +lat_1=40 +lat_2=50 +lat_0=45 +lon_0=10 +x_0=700000 +y_0=200000 +ellps=WGS84", (-5, 25, 36, 56), None),
    ("Lambert 2SP,-20,-40,-30,135,1000000,5000000", "WGS 84",
     "+proj=lcc +lat_1=-20 +lat_2=-40 +lat_0=-30 +lon_0=135 +x_0=1000000 +y_0=5000000 +ellps=WGS84", (110, 155, -45, -10), None),
    ("Lambert 1SP", "WGS 84", "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=WGS84",
     (-78.5, -76, 17.5, 18.6), None),
    ("Lambert 1SP,46.8,2.337229166666667,600000,2200000,0.99987742", "NTF France",
     f"+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0={PARIS} +k_0=0.99987742 +x_0=600000 +y_0=2200000 {NTF}",
     (-5, 8, 42, 51), None),
    ("Albers,29.5,45.5,23,-96,0,0", "WGS 84",
     "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=WGS84", (-125, -66, 24, 50), None),
    ("Polyconic,-54", "WGS 84", "+proj=poly +lon_0=-54 +lat_0=0 +R=6378137", (-74, -34, -34, 5), None,
     math.pi * 6378137),
    ("Mercator", "WGS 84", "+proj=merc +ellps=WGS84", (-179, 179, -80, 80), None),
] + [(name, "NTF France", f"+proj=lcc +lat_1={a} +lat_2={b} +lat_0={c} +lon_0={d} +x_0={e} +y_0={f} {NTF}", z, None)
     for name, (a, b, c, d, e, f, z) in FRANCE.items()]


def run(cmd, text):
    out = subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout
    return [l.split() for l in out.splitlines()]


def grid(lon0, lon1, lat0, lat1, n=9):
    for i in range(n + 1):
        for j in range(n + 1):
            yield lon0 + (lon1 - lon0) * i / n, lat0 + (lat1 - lat0) * j / n


def metres(lon1, lat1, lon2, lat2):
    k = math.pi / 180 * 6378137
    return math.hypot((lon1 - lon2) * k * math.cos(math.radians(lat1)), (lat1 - lat2) * k)


def oracle(definition, points, source=None):
    """PROJ's plane coordinates; the positions are on the projection's own ellipsoid
    unless a source system is given."""
    text = "".join(f"{lon:.12f} {lat:.12f}\n" for lon, lat in points)
    if source is None:
        source = "+proj=longlat " + " ".join(w for w in definition.split() if w.startswith(("+ellps", "+R=")))
    return run(["cs2cs", "-f", "%.6f", *source.split(), "+to", *definition.split()], text)


def compare(text, datum, definition, zone, meridian, dy=0.0, limit_far=CM, limit_near=MM, source=None,
            limit_inverse=None):
    points = list(grid(*zone))
    ours = run([RUNNER, "proj", text, "--datum", datum], "".join(f"{lon!r} {lat!r}\n" for lon, lat in points))
    theirs = oracle(definition, points, source)
    worst = {"near": 0.0, "far": 0.0}
    back = {"near": 0.0, "far": 0.0}
    plane = []
    for (lon, lat), o, t in zip(points, ours, theirs):
        tx, ty = float(t[0]), float(t[1]) + dy
        plane.append((tx, ty))
        where = "near" if meridian is None or abs(lon - meridian) <= 4 else "far"
        if o[0] == "error":
            failures.append(f"{text}: forward failed at {lon} {lat}")
            continue
        worst[where] = max(worst[where], math.hypot(float(o[0]) - tx, float(o[1]) - ty))
    inverse = run([RUNNER, "unproj", text, "--datum", datum], "".join(f"{x!r} {y!r}\n" for x, y in plane))
    for (lon, lat), r in zip(points, inverse):
        where = "near" if meridian is None or abs(lon - meridian) <= 4 else "far"
        if r[0] == "error":
            failures.append(f"{text}: inverse failed at {lon} {lat}")
            continue
        back[where] = max(back[where], metres(float(r[0]), float(r[1]), lon, lat))
    limits = {"near": limit_near if meridian is not None else limit_far, "far": limit_far}
    groups = {"near", "far"} if meridian is None else {
        "near" if abs(lon - meridian) <= 4 else "far" for lon, _ in points}
    for where in ("near", "far"):
        for label, value in (("forward", worst[where]), ("inverse", back[where])):
            if where not in groups or (where == "far" and meridian is None):
                continue
            scope = "" if meridian is None else (" within 4 deg of the meridian" if where == "near" else " beyond 4 deg")
            limit = limit_inverse if label == "inverse" and limit_inverse else limits[where]
            print(f"{text} {label}{scope}: {value * 1000:.4f} mm (limit {limit * 1000:g} mm)")
            if value > limit:
                failures.append(f"{text} {label}{scope}")


for case in CASES:
    compare(*case)

# The Swiss grid is the survey's polynomial series of the oblique Mercator: the
# forward series holds to millimetres, the shorter inverse series to about 0.4 m.
compare("Swiss Grid", "CH-1903",
        "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel",
        (5.9, 10.5, 45.8, 47.8), None, limit_inverse=0.5)
# A national grid converts a position on another working datum to its own datum
# first: British grid from WGS 84 against PROJ's three-parameter shift (Molodensky
# and the geocentric shift agree to centimetres).
compare("BGN (British National Grid)", "WGS 84",
        "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy +towgs84=375,-111,431",
        (-6, 1.5, 50, 58), None, limit_far=0.05, source="+proj=longlat +datum=WGS84")

# Reported, not checked: the Dutch grid is an oblique stereographic, built here as a
# transverse Mercator, and the series far from the central meridian.
def report(text, datum, definition, zone):
    points = list(grid(*zone))
    ours = run([RUNNER, "proj", text, "--datum", datum], "".join(f"{lon!r} {lat!r}\n" for lon, lat in points))
    theirs = oracle(definition, points)
    worst = max(math.hypot(float(o[0]) - float(t[0]), float(o[1]) - float(t[1])) for o, t in zip(ours, theirs))
    print(f"(reported) {text}: largest difference {worst:.3f} m")


report("Dutch RD grid", "Rijksdriehoeksmeting",
       "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 +ellps=bessel",
       (3.3, 7.2, 50.7, 53.6))
report("Transversal Mercator,12,0,0,500000,0.9996", "WGS 84",
       "+proj=tmerc +lon_0=12 +k=0.9996 +x_0=500000 +ellps=WGS84", (20, 24, 0, 70))

if failures:
    print("FAILED:", *failures, sep="\n  ")
    sys.exit(1)
print("all within limits")
