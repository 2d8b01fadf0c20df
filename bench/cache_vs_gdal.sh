#!/bin/bash
# Tiled zone reads of a 20000 x 20000 RGB GeoTIFF (a smooth pattern enlarged by
# gdal_translate, tiled): bench_cache (zones cold and warm, lookups with 5000 tiles),
# then whole processes in the same run, taking turns through farm-bench: one
# "zarvo-map zone --zones" over 20 zones of 1024 x 768 at 1:1 and 20 at 1:16
# against gdal_translate -srcwin -outsize on the same zones, one process a zone.
# Usage: bench/cache_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: cache_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"
"$bin/bench_cache"

/usr/bin/python3 "$(dirname "$0")/patron_zonas.py" "$work" 2000 20000 1024 768 20 16384 12288 20
gdal_translate -q -outsize 20000 20000 -co TILED=YES "$work/patron.ppm" "$work/grande.tif"
printf '10\n0\n0\n-10\n430005\n4583995\n' > "$work/grande.tfw"

ours="$bin/zarvo-map zone --proj NUTM31 $work/grande.tif --zones $work/zonas.txt --size 1024x768"
peer="sh -c 'while read x y w h; do gdal_translate -q -of BMP -srcwin \$x \$y \$w \$h -outsize 1024 768 $work/grande.tif $work/peer.bmp; done < $work/zonas.txt'"
echo "ours: $ours"
echo "peer: $peer"
$ours
farm-bench -n 5 --timeout 900 --vs "$peer" -- $ours
