#!/bin/bash
# The elevation grid's altitude query against GDAL on one 3601 x 3601 Int16 grid in
# the same run: bench_dem's opening and mode-0 queries per second in-process, then
# whole processes taking turns on the same 100 000 points: "zarvo-dem alt --proj" in
# mode 4 (the sample of the cell, as GDAL reads it) and mode 0 (bilinear) against
# "gdallocationinfo -valonly -geoloc" reading them from stdin in one batch. The mode 4
# answers are compared with GDAL's first (the points are moved half a pixel onto
# GDAL's pixel grid for it).
# Usage: bench/dem_vs_gdal.sh BUILD_DIR (a Release build with ZARVO_BENCH is the one
# to time).
set -euo pipefail
bin="${1:?usage: dem_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work" ZARVO_BENCH_DIR="$work"

"$bin/bench_dem" --benchmark_filter='BM_Dem_'

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import os, random, subprocess, sys

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import compare  # noqa: E402

hdr = os.path.join(work, "zarvo_bench_3601.hdr")
bil = os.path.join(work, "zarvo_bench_3601.bil")
rnd = random.Random(64)
puntos = [(rnd.uniform(400015, 400015 + 3600 * 30), rnd.uniform(4600015 - 3600 * 30, 4600015))
          for _ in range(100000)]
nodos = os.path.join(work, "nodos.txt")
pixeles = os.path.join(work, "pixeles.txt")
with open(nodos, "w") as f:
    f.writelines(f"{x!r} {y!r}\n" for x, y in puntos)
with open(pixeles, "w") as f:
    f.writelines(f"{x - 15!r} {y + 15!r}\n" for x, y in puntos)

zd = os.path.join(bin_dir, "zarvo-dem")
def salida(cmd, entrada):
    with open(entrada) as f:
        return [float(v) for v in subprocess.run(cmd, stdin=f, capture_output=True, text=True, check=True).stdout.split()]
propio = salida([zd, "alt", hdr, "--proj", "--mode", "4"], nodos)
gdal = salida(["gdallocationinfo", "-valonly", "-geoloc", bil], pixeles)
distintos = sum(a != b for a, b in zip(propio, gdal))
print(f"mode 4 against gdallocationinfo: {len(propio)} and {len(gdal)} values, {distintos} differ")
if distintos or len(propio) != len(gdal):
    sys.exit(1)

# Both read the same points for the timing (half a pixel apart is the same work).
for modo in ("4", "0"):
    print(f"--- zarvo-dem alt mode {modo} against gdallocationinfo, 100 000 points")
    compare([zd, "alt", hdr, "--proj", "--mode", modo], ["gdallocationinfo", "-valonly", "-geoloc", bil], 5,
            nodos, work)
PY
