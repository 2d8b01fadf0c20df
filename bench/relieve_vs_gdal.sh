#!/bin/bash
# Contour lines and the shaded relief against GDAL, whole processes taking turns
# (peers.py pair) on grids python3-gdal makes of one analytic surface (30 m nodes,
# hills between about 400 and 2600 m):
# - "zarvo-track contours" of a 3601 x 3601 ESRI ASCII grid, interval 20 m, against
#   gdal_contour of the same file to a shapefile;
# - "zarvo-dem shade" of a 10000 x 10000 header grid to a 24-bit PNG against
#   "gdaldem hillshade" of the same grid to a PNG.
# The peaks of our processes are checked against twice the peer's (median of the
# runs). With KEEP=DIR the outputs of our runs are copied there (to compare builds
# byte for byte).
# Usage: bench/relieve_vs_gdal.sh BUILD_DIR [RUNS] (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: relieve_vs_gdal.sh BUILD_DIR [RUNS]}/bin"
runs="${2:-3}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME"

/usr/bin/python3 - "$work" <<'PY'
import sys
import numpy as np
from osgeo import gdal, osr

gdal.UseExceptions()
work = sys.argv[1]
X0, Y0, D = 500000.0, 4100000.0, 30.0
srs = osr.SpatialReference()
srs.ImportFromEPSG(32631)


def rejilla(n):
    v, u = np.mgrid[0:n, 0:n]
    x, y = X0 + u * D, Y0 - v * D
    z = 1500 + 800 * np.sin(x / 1700.0) * np.cos(y / 2300.0) + 300 * np.sin(x / 900.0 + y / 1100.0)
    return np.round(z).astype(np.int16)


def crea(driver, path, z, **opciones):
    mem = gdal.GetDriverByName("MEM").Create("", z.shape[1], z.shape[0], 1, gdal.GDT_Int16)
    mem.SetGeoTransform((X0 - D / 2, D, 0, Y0 + D / 2, 0, -D))
    mem.SetProjection(srs.ExportToWkt())
    mem.GetRasterBand(1).WriteArray(z)
    gdal.GetDriverByName(driver).CreateCopy(path, mem, options=[f"{k}={v}" for k, v in opciones.items()])


crea("AAIGrid", f"{work}/curvas.asc", rejilla(3601))
crea("EHdr", f"{work}/sombra.bil", rejilla(10000))
PY

pair() { /usr/bin/python3 "$(dirname "$0")/peers.py" pair "$@" --runs "$runs"; }
# The figure after "peak" on the median line of command A or B, in MiB.
pico() { awk -v q="$2:" '$1 == q { a = 1 } a && /median wall/ { for (i = 1; i <= NF; i++) if ($i == "peak") print $(i + 1); exit }' "$1"; }

echo "--- contours: zarvo-track contours against gdal_contour, 3601 x 3601, interval 20 m"
pair "exec $bin/zarvo-track contours $work/curvas.asc 20 > $work/curvas.txt" \
    "rm -rf $work/curvas_gdal; exec gdal_contour -q -i 20 -a elev -f 'ESRI Shapefile' $work/curvas.asc $work/curvas_gdal" |
    tee "$work/curvas_par.txt"
echo "--- hillshade: zarvo-dem shade against gdaldem hillshade, 10000 x 10000, to PNG"
pair "exec $bin/zarvo-dem shade $work/sombra.hdr $work/sombra.png" \
    "exec gdaldem hillshade -q -of PNG $work/sombra.bil $work/sombra_gdal.png" | tee "$work/sombra_par.txt"
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "$work/curvas.txt" "$work/sombra.png" "$KEEP/"
fi

# Our peaks against twice the peer's.
fallos=0
for caso in curvas sombra; do
    a=$(pico "$work/${caso}_par.txt" A) b=$(pico "$work/${caso}_par.txt" B)
    echo "$caso: peak $a MiB, peer $b MiB, cap $(awk -v b="$b" 'BEGIN { print 2 * b }') MiB"
    awk -v a="$a" -v b="$b" 'BEGIN { exit !(a != "" && a <= 2 * b) }' || fallos=1
done
exit $fallos
