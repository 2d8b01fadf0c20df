#!/bin/bash
# The set of elevation models and the grid processing against GDAL in the same run:
# bench_terrain's in-process figures (set queries per second, filling a 3601 x 3601
# grid with 10 % voids, merging four 5000 x 5000 grids into a ".vdem"), then whole
# processes taking turns (peers.py pair) on grids python3-gdal makes of one
# analytic surface:
# - "zarvo-dem fill" of the 3601 x 3601 grid with 10 % blob voids against
#   gdal_fillnodata.py of the same grid (both write a new grid);
# - "zarvo-dem merge" of the four 5000 x 5000 header grids into a 10000 x 10000
#   ".vdem" against gdal_merge.py of the same grids into a GeoTIFF;
# - 1 000 000 "zarvo-dem set-alt" queries at random points of that ".vdem" against
#   gdallocationinfo's batch ("-valonly -wgs84", the points on stdin) on a VRT of
#   the four grids.
# The peak memory of the merge (the process's peak resident size) is checked
# against the cap below, and that of the queries against the peer's.
# Usage: bench/terrain_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: terrain_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME"
# Peak resident memory allowed to the merge, in MiB: it holds at most the grids of
# two rows of tiles and one band of the result.
cap_merge=400

"$bin/bench_terrain"

/usr/bin/python3 - "$work" <<'PY'
import random, sys
import numpy as np
from osgeo import gdal, osr

gdal.UseExceptions()
work = sys.argv[1]
X0, Y0, D = 500000.0, 4100000.0, 30.0
srs = osr.SpatialReference()
srs.ImportFromEPSG(32631)


def superficie(x, y):
    return 1500 + 800 * np.sin(x / 1700.0) * np.cos(y / 2300.0) + 300 * np.sin(x / 900.0 + y / 1100.0)


def crea(path, z, x0, y0):
    mem = gdal.GetDriverByName("MEM").Create("", z.shape[1], z.shape[0], 1, gdal.GDT_Int16)
    mem.SetGeoTransform((x0 - D / 2, D, 0, y0 + D / 2, 0, -D))
    mem.SetProjection(srs.ExportToWkt())
    b = mem.GetRasterBand(1)
    b.SetNoDataValue(-9999)
    b.WriteArray(z)
    gdal.GetDriverByName("EHdr").CreateCopy(path, mem)


def rejilla(n, x0, y0):
    v, u = np.mgrid[0:n, 0:n]
    return np.round(superficie(x0 + u * D, y0 - v * D)).astype(np.int16)


# Blobs of -9999 until a tenth of the nodes are holes.
z = rejilla(3601, X0, Y0)
rnd = np.random.default_rng(3)
v, u = np.mgrid[0:3601, 0:3601]
while (z == -9999).mean() < 0.1:
    cx, cy, r = rnd.integers(0, 3601), rnd.integers(0, 3601), rnd.integers(5, 41)
    y0, y1, x0, x1 = max(0, cy - r), min(3601, cy + r + 1), max(0, cx - r), min(3601, cx + r + 1)
    dentro = (v[y0:y1, x0:x1] - cy) ** 2 + (u[y0:y1, x0:x1] - cx) ** 2 <= r * r
    z[y0:y1, x0:x1][dentro] = -9999
crea(f"{work}/huecos.bil", z, X0, Y0)

for i in range(4):
    x0, y0 = X0 + (i % 2) * 5000 * D, Y0 - (i // 2) * 5000 * D
    crea(f"{work}/tesela{i}.bil", rejilla(5000, x0, y0), x0, y0)

# A million positions inside the merged extent.
t = osr.CoordinateTransformation(srs, osr.SpatialReference(osr.SRS_WKT_WGS84_LAT_LONG))
geo = osr.SpatialReference()
geo.ImportFromEPSG(4326)
geo.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
t = osr.CoordinateTransformation(srs, geo)
rp = random.Random(5)
puntos = [(rp.uniform(X0 + 100, X0 + 9999 * D - 100), rp.uniform(Y0 - 9999 * D + 100, Y0 - 100))
          for _ in range(1000000)]
with open(f"{work}/puntos.txt", "w") as f:
    for lon, lat, _ in t.TransformPoints(puntos):
        f.write(f"{lon!r} {lat!r}\n")
PY

zd="$bin/zarvo-dem"
teselas="$work/tesela0.hdr $work/tesela1.hdr $work/tesela2.hdr $work/tesela3.hdr"
bils="$work/tesela0.bil $work/tesela1.bil $work/tesela2.bil $work/tesela3.bil"

pair() { /usr/bin/python3 "$(dirname "$0")/peers.py" pair "$@"; }
# The figure after "peak" on the median line of our command (A), in MiB.
pico_a() { awk '/^A:/ { a = 1 } a && /median wall/ { for (i = 1; i <= NF; i++) if ($i == "peak") print $(i + 1); exit }' "$1"; }

echo "--- fill: zarvo-dem fill against gdal_fillnodata.py, 3601 x 3601, 10 % voids"
"$zd" fill "$work/huecos.hdr" "$work/lleno.hdr"
pair "exec $zd fill $work/huecos.hdr $work/lleno.hdr" "exec gdal_fillnodata.py -q $work/huecos.bil $work/lleno_gdal.tif"

echo "--- merge: zarvo-dem merge into .vdem against gdal_merge.py into GeoTIFF, four 5000 x 5000"
"$zd" merge $teselas "$work/unida.vdem"
pair "rm -f $work/unida.vdem; exec $zd merge $teselas $work/unida.vdem" \
    "rm -f $work/unida.tif; exec gdal_merge.py -q -o $work/unida.tif $bils" --runs 3 | tee "$work/merge.txt"
pico_merge=$(pico_a "$work/merge.txt")

echo "--- 1 000 000 set-alt queries on the merged .vdem against gdallocationinfo on a VRT of the grids"
gdalbuildvrt -q "$work/teselas.vrt" $bils
pair "exec $zd set-alt $work/unida.vdem < $work/puntos.txt > $work/alturas.txt" \
    "exec gdallocationinfo -valonly -wgs84 $work/teselas.vrt < $work/puntos.txt > $work/alturas_gdal.txt" --runs 3 |
    tee "$work/consultas.txt"
wc -l < "$work/alturas.txt" | grep -qx 1000000 && wc -l < "$work/alturas_gdal.txt" | grep -qx 1000000
pico_consultas=$(pico_a "$work/consultas.txt")
cap_queries=$(awk '/^B:/ { b = 1 } b && /median wall/ { for (i = 1; i <= NF; i++) if ($i == "peak") print $(i + 1); exit }' "$work/consultas.txt")

# The peaks of our processes against their caps.
fallos=0
for par in "merge:$pico_merge:$cap_merge" "queries:$pico_consultas:$cap_queries"; do
    IFS=: read -r nombre pico cap <<<"$par"
    echo "$nombre: peak $pico MiB, cap $cap MiB"
    awk -v p="$pico" -v c="$cap" 'BEGIN { exit !(p != "" && p <= c) }' || fallos=1
done
exit $fallos
