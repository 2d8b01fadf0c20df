#!/usr/bin/env python3
"""Runs bench_dem and times gdaldem color-relief and hillshade (package gdal-bin) on
the same 3601 x 3601 grid in the same run; the colour file holds the hypsometric
stops that `zarvo-draw ramp hypso --stops` prints.

Usage: bench_dem.py BUILD_BIN_DIR   (a Release build's bin/ folder)
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import best  # noqa: E402


def main():
    bindir = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, ZARVO_BENCH_DIR=d, ZARVOGPS_HOME=d)
        subprocess.run([os.path.join(bindir, "bench_dem")], env=env, check=True)
        stops = subprocess.run([os.path.join(bindir, "zarvo-draw"), "ramp", "hypso", "--stops"], env=env,
                               capture_output=True, text=True, check=True).stdout
        colours = os.path.join(d, "hypso.txt")
        with open(colours, "w") as f:
            for line in stops.splitlines():
                v, _, c = line.split()
                f.write(f"{v} {int(c[0:2], 16)} {int(c[2:4], 16)} {int(c[4:6], 16)}\n")
        grid = os.path.join(d, "zarvo_bench_3601.bil")

        def gdaldem(*args):
            subprocess.run(["gdaldem", *args, "-q"], check=True)

        relief = best(lambda: gdaldem("color-relief", grid, colours, os.path.join(d, "relief.tif")))
        hill = best(lambda: gdaldem("hillshade", grid, os.path.join(d, "hill.tif"), "-az", "0"))
        print(f"gdaldem color-relief 3601x3601 (process) {relief:9.1f} ms")
        print(f"gdaldem hillshade    3601x3601 (process) {hill:9.1f} ms")
        print(f"gdaldem both                             {relief + hill:9.1f} ms")


if __name__ == "__main__":
    main()
