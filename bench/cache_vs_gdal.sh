#!/bin/bash
# Tiled zone reads of a 20000 x 20000 RGB GeoTIFF (a smooth pattern enlarged by
# gdal_translate, tiled): bench_cache (zones cold and warm, lookups with 5000 tiles),
# then whole processes in the same run, taking turns (peers.py pair): one
# "zarvo-map zone --zones" over 20 zones of 1024 x 768 at 1:1 and 20 at 1:16
# against gdal_translate -srcwin -outsize on the same zones, one process a zone;
# the 25 zones of 13 at 1:1 and 12 at 1:16 against GDAL's RasterIO of them in one
# process (zonas_rasterio.py, nearest pixel and averaged); and one window at 1:1
# and one at 1:10 saved as PNG against gdal_translate.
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
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer"

mkdir "$work/b"
/usr/bin/python3 "$(dirname "$0")/patron_zonas.py" "$work/b" 2000 20000 1024 768 13 16384 12288 12
ours="$bin/zarvo-map zone --proj NUTM31 $work/grande.tif --zones $work/b/zonas.txt --size 1024x768"
for alg in nearest average; do
    peer="/usr/bin/python3 $(dirname "$0")/zonas_rasterio.py $work/grande.tif $work/b/zonas.txt 1024x768 $alg"
    echo "25 zones, RasterIO $alg"
    /usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer"
done
for ventana in "5000 5000 1024 768" "2000 2000 10240 7680"; do
    set -- $ventana
    ours="$bin/zarvo-map zone --proj NUTM31 $work/grande.tif --src $1,$2,$3,$4 --size 1024x768 $work/o.png"
    peer="gdal_translate -q -of PNG -srcwin $1 $2 $3 $4 -outsize 1024 768 $work/grande.tif $work/p.png"
    echo "window $ventana"
    /usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer"
done
