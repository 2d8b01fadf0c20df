#!/bin/bash
# Zone reads of a lossless 8000 x 8000 RGB JPEG 2000 file (a smooth pattern enlarged
# by gdal_translate, JP2OpenJPEG, REVERSIBLE=YES, UTM 31 georeference): bench_jp2
# (in-process zones, straight and through the tile cache) when it is built, then
# whole processes in the same run, taking turns through farm-bench:
#   1. one zone a process on both sides: "zarvo-map zone --src" against
#      gdal_translate -srcwin -outsize, each writing the zone as a BMP, over 10
#      zones of 1024 x 768 at 1:1 and 10 of 4096 x 3072 at 1:4;
#   2. the same 20 zones read by one "zarvo-map zone --zones" process (tiles shared
#      through the cache, nothing written) against the gdal_translate loop of 1.
# Usage: bench/jp2_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: jp2_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"
if [ -x "$bin/bench_jp2" ]; then "$bin/bench_jp2"; fi

/usr/bin/python3 "$(dirname "$0")/patron_zonas.py" "$work" 1000 8000 1024 768 10 4096 3072 10
gdal_translate -q -outsize 8000 8000 -of JP2OpenJPEG -co REVERSIBLE=YES -co QUALITY=100 \
    -a_srs EPSG:32631 -a_ullr 430000 4583000 510000 4503000 "$work/patron.ppm" "$work/grande.jp2"

ours_each="while read x y w h; do $bin/zarvo-map zone $work/grande.jp2 --src \$x,\$y,\$w,\$h --size 1024x768 $work/ours.bmp >/dev/null; done < $work/zonas.txt"
ours_list="$bin/zarvo-map zone $work/grande.jp2 --zones $work/zonas.txt --size 1024x768"
peer="sh -c 'while read x y w h; do gdal_translate -q -of BMP -srcwin \$x \$y \$w \$h -outsize 1024 768 $work/grande.jp2 $work/peer.bmp; done < $work/zonas.txt'"
echo "ours, a zone a process: sh -c '$ours_each'"
echo "ours, one process: $ours_list"
echo "peer: $peer"
$ours_list
farm-bench -n 5 --timeout 1800 --vs "$peer" -- sh -c "$ours_each"
farm-bench -n 5 --timeout 1800 --vs "$peer" -- $ours_list
