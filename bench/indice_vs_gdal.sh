#!/bin/bash
# The map index over 10,000 OziExplorer MAP charts with their BMP images
# (bench_indice: the scan cold and warm, 10,000 queries), then whole processes on
# the same charts in the same run, taking turns through farm-bench:
# - the index built from nothing ("zarvo-map index scan" without an index file:
#   every chart opened, the index file written) against gdaltindex of the same
#   10,000 files into an outline shapefile in WGS 84;
# - 100 "zarvo-map index at" at random points of the grid against 100
#   "ogrinfo -spat" at the same points on that shapefile, one process a query.
# Before timing, the files listed at each point by both are compared.
# Usage: bench/indice_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: indice_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME"
"$bin/bench_indice"

maps="$work/maps"
"$bin/bench_indice" --write-charts "$maps"
find "$maps" -name '*.map' | sort >"$work/lista.txt"
gdaltindex -t_srs EPSG:4326 "$work/t.shp" --optfile "$work/lista.txt" >/dev/null
"$bin/zarvo-map" index scan "$maps" >/dev/null

# 100 points of the grid (UTM 31, 400 to 600 km east, 4500 to 4700 km north) in degrees.
/usr/bin/python3 -c '
import random
random.seed(11)
for _ in range(100):
    print(random.uniform(401000, 599000), random.uniform(4501000, 4699000))' |
    gdaltransform -s_srs EPSG:32631 -t_srs EPSG:4326 | awk '{ printf "%.9f %.9f\n", $1, $2 }' >"$work/puntos.txt"

iguales=0
while read -r x y; do
    ours=$("$bin/zarvo-map" index at "$x" "$y" | awk '$1 == "map" { print $3 }' | sort)
    peer=$(ogrinfo -ro -q -al -spat "$x" "$y" "$x" "$y" "$work/t.shp" | awk -F' = ' '/location \(String\)/ { print $2 }' | sort)
    [ "$ours" = "$peer" ] && iguales=$((iguales + 1))
done <"$work/puntos.txt"
echo "points where both list the same files: $iguales of 100"

ours_scan="sh -c 'rm -f $ZARVOGPS_HOME/indexmap.dat; exec $bin/zarvo-map index scan $maps'"
peer_scan="sh -c 'rm -f $work/t.*; exec gdaltindex -t_srs EPSG:4326 $work/t.shp --optfile $work/lista.txt'"
echo "ours: $ours_scan"
echo "peer: $peer_scan"
farm-bench -n 5 --timeout 1800 --vs "$peer_scan" -- sh -c "rm -f $ZARVOGPS_HOME/indexmap.dat; exec $bin/zarvo-map index scan $maps"

"$bin/zarvo-map" index scan "$maps" >/dev/null
ours_at="sh -c 'while read x y; do $bin/zarvo-map index at \$x \$y; done < $work/puntos.txt'"
peer_at="sh -c 'while read x y; do ogrinfo -ro -q -al -spat \$x \$y \$x \$y $work/t.shp; done < $work/puntos.txt'"
echo "ours: $ours_at"
echo "peer: $peer_at"
farm-bench -n 5 --timeout 1800 --vs "$peer_at" -- sh -c "while read x y; do $bin/zarvo-map index at \$x \$y; done < $work/puntos.txt"
