#!/usr/bin/env bash
# zarvo-coords refuses input it would otherwise answer with a made-up value: positions
# off the Earth, text formats and distance methods that do not exist, and a UTM
# projection without a zone.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME=$tmp
# refused INPUT EXPECTED_ERROR COMMAND...: a non-zero exit, that error, no answer.
refused() {
    local input=$1 want=$2 rc=0 out
    shift 2
    out=$(echo "$input" | "$bin/zarvo-coords" "$@" 2> "$tmp/err") || rc=$?
    [ "$rc" -ne 0 ] || { echo "$*: exit 0 for '$input' with: $out"; exit 1; }
    [ -z "$out" ] || { echo "$*: answered '$out' for '$input'"; exit 1; }
    grep -qF "error: $want" "$tmp/err" || { echo "$*: error: $(cat "$tmp/err")"; exit 1; }
}
range="out of range (longitude -180..180, latitude -90..90)"
refused "2 95" "position 2 95 $range" datum "WGS 84" "European 1950"
refused "400 45" "position 400 45 $range" proj UTM31N
refused "2000 45" "position 2000 45 $range" geoid
refused "2 45 3 146" "position 3 146 $range" dist 2
refused "2 45" "usage: text FORMAT" text 99
refused "2 45 3 46" "usage: dist METHOD" dist 42
refused "2 45" "UTM without a zone: UTM" proj UTM
[ "$(echo "2 90" | "$bin/zarvo-coords" proj Mercator)" = error ] || { echo "Mercator at the pole"; exit 1; }
