#!/bin/bash
# A fast vector map of 100,000 polylines (the project's fixture writer, version 22,
# Mercator) drawn at 1920 x 1080: bench_vmap_draw in process (cold cache, warm,
# quick draw), then whole processes in the same run, taking turns (peers.py pair):
# "zarvo-vmap render" of the map (its cache cold, as every new process) against
# ogr2ogr of the map's source CSV into world Mercator plus gdal_rasterize of those
# lines over the same extent, both writing their picture.
# Usage: bench/vmap_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: vmap_vs_gdal.sh BUILD_DIR}/bin"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"
/usr/bin/python3 "$here/../tests/tools/zarvo-vmap/mpvf_fixture.py" --version 22 --lines 100000 --points 0 "$work/F"
ls -l "$work/F.mpvf" "$work/F.csv"
ZARVO_BENCH_VMAP="$work/F.mpvf" "$bin/bench_vmap_draw"

# The view: centre 2.2E 41.45N, 20 m a pixel in world Mercator (EPSG:3395).
read -r x1 y1 x2 y2 < <(echo "2.2 41.45" | gdaltransform -s_srs EPSG:4326 -t_srs EPSG:3395 |
    /usr/bin/python3 -c 'import sys; x, y = map(float, sys.stdin.read().split()[:2]); print(x - 960 * 20, y - 540 * 20, x + 960 * 20, y + 540 * 20)')
ours="$bin/zarvo-vmap render $work/F.mpvf --center 2.2,41.45 --mpp 20 --size 1920x1080 --proj Mercator $work/ours.png"
peer="sh -c 'ogr2ogr -q -f GPKG -overwrite -s_srs EPSG:4326 -t_srs EPSG:3395 -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -nln lineas $work/peer.gpkg $work/F.csv && gdal_rasterize -q -burn 1 -ot Byte -te $x1 $y1 $x2 $y2 -ts 1920 1080 -l lineas $work/peer.gpkg $work/peer.tif'"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$here/peers.py" pair "$ours" "$peer"
