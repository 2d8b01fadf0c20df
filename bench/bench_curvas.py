#!/usr/bin/env python3
"""Runs bench_curvas and times gdal_contour (package gdal-bin, interval 20 m, to a
shapefile) on the same 1201 x 1201 and 3601 x 3601 grids in the same run.

Usage: bench_curvas.py BUILD_BIN_DIR   (a Release build's bin/ folder)
"""

import os
import subprocess
import sys
import tempfile

from bench_dem import best


def main():
    bindir = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, ZARVO_BENCH_DIR=d, ZARVOGPS_HOME=d)
        subprocess.run([os.path.join(bindir, "bench_curvas")], env=env, check=True)
        for n in (1201, 3601):
            grid = os.path.join(d, f"zarvo_curvas_{n}.bil")
            out = os.path.join(d, f"gdal_{n}")

            def contour():
                subprocess.run(["rm", "-rf", out], check=True)
                subprocess.run(["gdal_contour", "-q", "-i", "20", "-a", "elev", "-f", "ESRI Shapefile", grid, out], check=True)

            print(f"gdal_contour {n}x{n} (process) {best(contour):9.1f} ms")


if __name__ == "__main__":
    main()
