#!/usr/bin/env python3
"""PRJ files written by PROJ's projinfo (ESRI WKT) read by zarvo-coords prj-read to the
expected projection and datum; our own PRJ of each read back identically and taken
by gdalsrsinfo as the same coordinate system. Then the built-in geoid against the
EGM96 grid of proj-data on a world grid of points."""

import array
import os
import struct
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-coords")
failures = []

CASES = [
    ("EPSG:32631", "0,UTM,31,N,", "WGS 84"),
    ("EPSG:32730", "0,UTM,30,S,", "WGS 84"),
    ("EPSG:27700", "6,BGN (British National Grid),", "Ord Srvy Grt Britn"),
    ("EPSG:2154", "4,Lambert 2SP,49.00000000,44.00000000,46.50000000,3.00000000,700000.00000000,6600000.00000000,",
     "WGS 84"),
    ("EPSG:21781", "14,Swiss Grid,", "CH-1903"),
]


def run(cmd, text=None):
    return subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout


def prj_read(path):
    out = dict(line.split(": ", 1) for line in run([RUNNER, "prj-read", path]).splitlines())
    return out["projection"], out["datum"]


def proj4_terms(path):
    """The +key=value terms gdalsrsinfo gives, with the ellipsoid as numbers."""
    terms = run(["gdalsrsinfo", "-o", "proj4", path]).split()
    named = {"+ellps=GRS80": "+a=6378137 +rf=298.257222101", "+datum=WGS84": "+a=6378137 +rf=298.257223563",
             "+ellps=WGS84": "+a=6378137 +rf=298.257223563", "+ellps=airy": "+a=6377563.396 +rf=299.3249646",
             "+ellps=bessel": "+a=6377397.155 +rf=299.1528128"}
    out = {}
    for t in terms:
        for u in named.get(t, t).split():
            if "=" in u:
                k, v = u.split("=", 1)
                out[k] = v
    return out


def same_system(a, b):
    if set(a) != set(b):
        return False
    for k in a:
        try:
            va, vb = float(a[k]), float(b[k])
        except ValueError:
            if a[k] != b[k]:
                return False
            continue
        # The two reference ellipsoids of RGF93 (GRS 80) and WGS 84 differ by 0.1 mm.
        tol = 1e-5 if k == "+rf" else 1e-8 * max(1.0, abs(va))
        if abs(va - vb) > tol:
            return False
    return True


with tempfile.TemporaryDirectory() as tmp:
    for code, calib, datum in CASES:
        theirs = os.path.join(tmp, code.replace(":", "_") + ".prj")
        with open(theirs, "w") as f:
            f.write(run(["projinfo", "-o", "WKT1_ESRI", "-q", code]))
        got = prj_read(theirs)
        if got != (calib, datum):
            failures.append(f"{code}: read {got}, expected {(calib, datum)}")
            continue
        data = os.path.join(tmp, "ours_" + code.replace(":", "_") + ".shp")
        run([RUNNER, "prj-write", calib, datum, data])
        ours = data[:-4] + ".prj"
        back = prj_read(ours)
        if back != got:
            failures.append(f"{code}: our PRJ read back as {back}")
        if not same_system(proj4_terms(ours), proj4_terms(theirs)):
            failures.append(f"{code}: gdalsrsinfo differs: {proj4_terms(ours)} / {proj4_terms(theirs)}")
        print(f"{code}: {calib} on {datum}: read, written and read back")

# The geoid: EGM96 (15' grid, big-endian GTX) against the built-in 10-degree model.
with open("/usr/share/proj/egm96_15.gtx", "rb") as f:
    raw = f.read()
lat0, lon0, dlat, dlon = struct.unpack(">4d", raw[:32])
rows, cols = struct.unpack(">2i", raw[32:40])
grid = array.array("f")
grid.frombytes(raw[40:40 + 4 * rows * cols])
if sys.byteorder == "little":
    grid.byteswap()


def egm96(lon, lat):
    """Bilinear in the 15' grid."""
    x = ((lon - lon0) % 360) / dlon
    y = (lat - lat0) / dlat
    c, r = int(x), int(y)
    fx, fy = x - c, y - r
    v = lambda rr, cc: grid[rr * cols + cc % cols]
    return ((1 - fy) * ((1 - fx) * v(r, c) + fx * v(r, c + 1)) +
            fy * ((1 - fx) * v(r + 1, c) + fx * v(r + 1, c + 1)))


points = [(lon, lat) for lat in range(-75, 76, 5) for lon in range(-177, 180, 6)]
ours = [float(v) for v in run([RUNNER, "geoid"], "".join(f"{lo} {la}\n" for lo, la in points)).split()]
diffs = sorted((abs(o - egm96(lo, la)), lo, la) for o, (lo, la) in zip(ours, points))
rms = (sum(d * d for d, _, _ in diffs) / len(diffs)) ** 0.5
worst = diffs[-1]
print(f"geoid: {len(points)} points, rms difference {rms:.1f} m, largest {worst[0]:.1f} m at "
      f"lon {worst[1]} lat {worst[2]}")
# A 10-degree model cannot follow EGM96's detail: bound the error of such a model.
if len(ours) != len(points) or rms > 10 or worst[0] > 45:
    failures.append("geoid differs from EGM96 more than a 10-degree model should")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
