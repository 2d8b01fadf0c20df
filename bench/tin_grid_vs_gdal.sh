#!/bin/bash
# A grid of 20 m cells from 100 000 level-line points against GDAL in the same run:
# bench_tin_grid's in-process figure, then whole processes taking turns on the same
# points: "zarvo-dem grid-from-lines" (line file in, header grid out) against
# "gdal_grid -a invdistnn" with the same weighting (power 1, exactly the three
# nearest points within ten cells) at the same nodes (a GeoTIFF out). The two grids
# are compared first: the share of nodes with data in both that agree within 1 m.
# Usage: bench/tin_grid_vs_gdal.sh BUILD_DIR (a Release build with ZARVO_BENCH is the
# one to time).
set -euo pipefail
bin="${1:?usage: tin_grid_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work" ZARVO_BENCH_DIR="$work"

"$bin/bench_tin_grid" --benchmark_filter='BM_Rejilla_de_Lineas'

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import os, subprocess, sys

import numpy as np
from osgeo import gdal

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import compare  # noqa: E402

gdal.UseExceptions()
lineas = os.path.join(work, "zarvo_bench_lineas.txt")
hdr = os.path.join(work, "rejilla.hdr")
propio = [os.path.join(bin_dir, "zarvo-dem"), "grid-from-lines", lineas, "--cell", "20", "--proj", "NUTM31", hdr]
subprocess.run(propio, check=True, capture_output=True)
d = gdal.Open(os.path.join(work, "rejilla.dem"))
gt, columnas, filas = d.GetGeoTransform(), d.RasterXSize, d.RasterYSize
nuestro = d.GetRasterBand(1).ReadAsArray().astype(float)
with open(os.path.join(work, "puntos.vrt"), "w") as f:
    f.write('<OGRVRTDataSource><OGRVRTLayer name="puntos"><SrcDataSource>%s</SrcDataSource><SrcLayer>zarvo_bench_lineas</SrcLayer>'
            '<GeometryType>wkbPoint</GeometryType><GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/>'
            '</OGRVRTLayer></OGRVRTDataSource>' % os.path.join(work, "zarvo_bench_lineas.csv"))
tif = os.path.join(work, "gdal.tif")
peer = ["gdal_grid", "-q", "-a", "invdistnn:power=1.0:max_points=3:min_points=3:radius=200:nodata=-9999",
        "-txe", str(gt[0]), str(gt[0] + columnas * gt[1]), "-tye", str(gt[3]), str(gt[3] + filas * gt[5]),
        "-outsize", str(columnas), str(filas), "-ot", "Float64", "-l", "puntos", os.path.join(work, "puntos.vrt"), tif]
subprocess.run(peer, check=True)
g = gdal.Open(tif)
suyo = g.GetRasterBand(1).ReadAsArray()
if g.GetGeoTransform()[5] > 0:
    suyo = suyo[::-1]
ambos = (nuestro > -9998) & (suyo > -9998)
parte = (np.abs(nuestro - np.trunc(suyo)) <= 1)[ambos].mean()
print(f"{columnas} x {filas} nodes, {ambos.sum()} with data in both, {100 * parte:.2f} % within 1 m of gdal_grid")
if parte < 0.95:
    sys.exit(1)

print("--- zarvo-dem grid-from-lines against gdal_grid invdistnn, 100 000 points, 20 m cells")
compare(propio, peer, 5, os.devnull, work)
PY
