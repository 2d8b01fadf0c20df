#!/bin/bash
# dBase tables: bench_dbf (a table of 1,000,000 records read field by field, from the
# file and from its memory copy; the copy ordered and searched), then whole
# processes on the same table in the same run, taking turns (peers.py pair): the
# runner's "dbf dump" against "ogr2ogr -f CSV", both writing the CSV to standard
# output. Before timing, the two CSV texts are compared.
# Usage: bench/dbf_vs_gdal.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: dbf_vs_gdal.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME"
"$bin/bench_dbf"

"$bin/bench_dbf" --write-table "$work/t.dbf"
"$bin/zarvo-vmap" dbf dump "$work/t.dbf" >"$work/ours.csv"
ogr2ogr -f CSV /vsistdout/ "$work/t.dbf" >"$work/peer.csv"
cmp "$work/ours.csv" "$work/peer.csv" && echo "the two CSV texts are identical ($(wc -l <"$work/ours.csv") lines)"

ours="$bin/zarvo-vmap dbf dump $work/t.dbf"
peer="ogr2ogr -f CSV /vsistdout/ $work/t.dbf"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer" --runs 5
