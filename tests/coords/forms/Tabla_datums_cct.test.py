#!/usr/bin/env python3
"""A datum typed into the datum table and saved converts points with
zarvo-coords datum as cct's Molodensky transformation with the typed values does
(within 1 mm); a refused radius leaves the stored one."""

import math
import os
import shutil
import subprocess
import sys

BIN = sys.argv[1]
HOME = os.environ["ZARVOGPS_HOME"]
if not shutil.which("cct"):
    print("cct (proj-bin) is missing")
    sys.exit(77)
for name in os.listdir(HOME):
    if name.startswith("datumsbp"):
        os.remove(os.path.join(HOME, name))

A, RF, DX, DY, DZ = 6378388.0, 297.0, -87.0, -98.0, -121.0
cells = {0: "Typed Datum", 1: "637838", 2: RF, 3: DX, 4: DY, 5: DZ}
actions = ["click:BotAnyadir"] + [f"cell:StringGridDatums@-1,{c}={v}" for c, v in cells.items()] + \
    [f"cell:StringGridDatums@-1,1={A}", "answer:yes", "accept"]
r = subprocess.run([os.path.join(BIN, "zarvo-ui"), "drive", "TForm_Lista_Datums", *actions],
                   capture_output=True, text=True)
if r.returncode != 0 or "result: accepted" not in r.stdout:
    print(r.stdout, r.stderr)
    sys.exit(1)

points = [(2.5, 41.2), (-70.25, -33.4), (151.2, -33.9), (10.0, 60.0)]
lines = "".join(f"{lon} {lat} 0\n" for lon, lat in points)
ours = subprocess.run([os.path.join(BIN, "zarvo-coords"), "datum", "Typed Datum", "WGS 84"], input=lines,
                      capture_output=True, text=True, check=True).stdout.split("\n")
da = 6378137.0 - A
df = 1 / 298.257223563 - 1 / RF
theirs = subprocess.run(["cct", "-d", "10", "+proj=molodensky", f"+a={A}", f"+rf={RF}", f"+da={da}",
                         f"+df={df!r}", f"+dx={DX}", f"+dy={DY}", f"+dz={DZ}"],
                        input="".join(f"{lon} {lat} 0 0\n" for lon, lat in points),
                        capture_output=True, text=True, check=True).stdout.split("\n")
failures = []
for (lon, lat), a, b in zip(points, ours, theirs):
    x1, y1 = map(float, a.split()[:2])
    x2, y2 = map(float, b.split()[:2])
    metres = math.hypot((x1 - x2) * 111320 * math.cos(math.radians(lat)), (y1 - y2) * 110540)
    if metres > 0.001:
        failures.append(f"{lon} {lat}: ours {x1} {y1}, cct {x2} {y2} ({metres:.4f} m)")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
