#!/bin/bash
# The view's paint at 1920 x 1080 of a generated 200,000-point track with 10,000
# waypoints (bench_view: base layers and overlays), against gdal_rasterize burning
# the same track, taken to Mercator, into a 1920 x 1080 raster, in the same run.
# Usage: bench/view_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: view_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gpx="$work/vista_200000.gpx"
"$bin/bench_view" --write-gpx "$gpx"
ogr2ogr -q -f GPKG -t_srs "+proj=merc +datum=WGS84" "$work/vista.gpkg" "$gpx" tracks

"$bin/bench_view" --benchmark_filter='Paint'

# The fastest of three runs, from the peers module.
theirs=$(/usr/bin/python3 - "$work" "$(dirname "$0")" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[2])
from peers import best
work = sys.argv[1]
tif = os.path.join(work, "vista.tif")
def rasteriza():
    if os.path.exists(tif):
        os.remove(tif)
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-ts", "1920", "1080", "-l", "tracks",
                    os.path.join(work, "vista.gpkg"), tif], check=True)
print(f"{best(rasteriza):.1f}")
PY
)
echo "gdal_rasterize of the track at 1920 x 1080 (whole process, best of 3): ${theirs} ms"
