#!/usr/bin/env bash
# zarvo-draw grid refuses what would give a blank or false picture: scales a view
# cannot take, negative or non-number spacings, and a centre off its projection.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME=$tmp
grid() { "$bin/zarvo-draw" grid --proj "$1" --center "$2" --size 400x300 "${@:3}" "$tmp/out.png"; }
# refused EXPECTED_ERROR GRID_ARGS...: a non-zero exit with that error, no picture.
refused() {
    local want=$1 rc=0
    shift
    rm -f "$tmp/out.png"
    grid "$@" 2> "$tmp/err" > /dev/null || rc=$?
    [ "$rc" -ne 0 ] || { echo "$*: exit 0"; exit 1; }
    grep -qF "error: $want" "$tmp/err" || { echo "$*: error: $(cat "$tmp/err")"; exit 1; }
    [ ! -e "$tmp/out.png" ] || { echo "$*: wrote a picture"; exit 1; }
}
refused "bad argument --mpp 1e-9" UTM31N 2,41 --mpp 1e-9
refused "bad argument --mpp inf" UTM31N 2,41 --mpp inf
refused "bad argument --km -1" UTM31N 2,41 --mpp 10 --km -1
refused "bad argument --deg nan" UTM31N 2,41 --mpp 10 --deg nan
refused "the centre 2,90 is not on the projection UTM31N" UTM31N 2,90 --mpp 10
refused "the centre 179,41 is not on the projection UTM31N" UTM31N 179,41 --mpp 10
refused "the centre 2,90 is not on the projection Mercator" Mercator 2,90 --mpp 10
# A graticule step far below a pixel draws no graticule, at once.
lines=$(timeout 60 "$bin/zarvo-draw" grid --proj UTM31N --center 2,41 --size 400x300 --mpp 10 --km 0 \
    --deg 1e-9 --dump "$tmp/out.png" 2> /dev/null | grep -c '^[PM] ' || true)
[ "$lines" = 0 ] || { echo "graticule of 1e-9 degrees: $lines lines"; exit 1; }
