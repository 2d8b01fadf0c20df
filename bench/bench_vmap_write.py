#!/usr/bin/env python3
"""Whole-process figures of writing a fast vector map beside GDAL in one run.

    bench_vmap_write.py BIN_DIR [--keep DIR]

Writes a CSV of 2,000,000 points (20,000 road lines of 80 points, 4,000 polygons
of 100 points with a hole each) over 2..2.5°E 41..41.5°N, then times, each as its
own process under /usr/bin/time: zarvo-vmap write-mpvf at once, the same in 8
bands, and ogr2ogr writing the CSV into a GeoPackage and a FlatGeobuf (both with
their spatial index). Prints wall seconds, peak resident MiB and output bytes."""

import math
import os
import random
import subprocess
import sys
import tempfile


def road(rnd):
    """The WKT points of a wandering road of 80 points (about 40 m apart)."""
    x, y, h = 2 + rnd.uniform(0.02, 0.48), 41 + rnd.uniform(0.02, 0.48), rnd.uniform(0, 6.3)
    pts = []
    for _ in range(80):
        pts.append("%.7f %.7f" % (x, y))
        h += rnd.uniform(-0.4, 0.4)
        x = min(max(x + 0.0004 * math.cos(h), 2), 2.5)
        y = min(max(y + 0.0004 * math.sin(h), 41), 41.5)
    return ", ".join(pts)


def source(path):
    rnd = random.Random(5)
    with open(path, "w") as f:
        f.write("ID,LAYER,KIND,NAME,WKT\n")
        for i in range(20000):
            f.write('%d,1,4,Calle %d,"LINESTRING (%s)"\n' % (i, i // 3, road(rnd)))
        for i in range(4000):
            cx, cy, r = 2 + rnd.uniform(0.02, 0.48), 41 + rnd.uniform(0.02, 0.48), 0.002 + 0.01 * (i % 7) / 7
            rings = []
            for s, d in ((r, 1), (r / 3, -1)):
                ring = [(cx + s * math.cos(d * 2 * math.pi * k / 49), cy + s * math.sin(d * 2 * math.pi * k / 49))
                        for k in range(49)]
                ring.append(ring[0])
                rings.append("(" + ", ".join("%.7f %.7f" % p for p in ring) + ")")
            f.write('%d,2,3,,"POLYGON (%s)"\n' % (20000 + i, ", ".join(rings)))


def timed(cmd):
    r = subprocess.run(["/usr/bin/time", "-f", "%e %M", *cmd], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), r.stderr[-2000:]))
    wall, kib = r.stderr.strip().splitlines()[-1].split()
    return float(wall), int(kib) / 1024


def main():
    bin_dir = sys.argv[1]
    tmp = sys.argv[sys.argv.index("--keep") + 1] if "--keep" in sys.argv else tempfile.mkdtemp()
    os.makedirs(tmp, exist_ok=True)
    csv_path = os.path.join(tmp, "src.csv")
    if not os.path.exists(csv_path):
        source(csv_path)
    vmap = os.path.join(bin_dir, "zarvo-vmap")
    env_home = os.path.join(tmp, "home")
    os.makedirs(env_home, exist_ok=True)
    os.environ["ZARVOGPS_HOME"] = env_home
    cases = [
        ("zarvo-vmap write-mpvf", [vmap, "write-mpvf", csv_path, os.path.join(tmp, "a.mpvf")], "a.mpvf"),
        ("zarvo-vmap write-mpvf --bands 8", [vmap, "write-mpvf", csv_path, os.path.join(tmp, "b.mpvf"), "--bands", "8"],
         "b.mpvf"),
        ("ogr2ogr GPKG", ["ogr2ogr", "-f", "GPKG", os.path.join(tmp, "c.gpkg"), csv_path,
                          "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-nlt", "GEOMETRY"], "c.gpkg"),
        ("ogr2ogr FlatGeobuf", ["ogr2ogr", "-f", "FlatGeobuf", os.path.join(tmp, "d.fgb"), csv_path,
                                "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-nlt", "GEOMETRY"],
         "d.fgb"),
    ]
    print("| program | wall s | peak MiB | bytes |")
    print("|---|---|---|---|")
    for name, cmd, out in cases:
        if os.path.exists(os.path.join(tmp, out)):
            os.remove(os.path.join(tmp, out))
        wall, mib = timed(cmd)
        print("| %s | %.2f | %.0f | %d |" % (name, wall, mib, os.path.getsize(os.path.join(tmp, out))))


if __name__ == "__main__":
    main()
