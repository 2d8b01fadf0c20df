#!/usr/bin/env bash
# zarvo-coords calib and prj-read write unit names from the language file, and keep
# the whole extra part of a calibration text.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME=$tmp
expect() {
    [ "$1" = "$2" ] || { echo "expected: $2"; echo "got:      $1"; exit 1; }
}
expect "$("$bin/zarvo-coords" calib "0,UTM,31,N,|ft,m,1,5,20")" \
    "0,UTM,31,N,|ft,m,1.00000000,5.00000000,20.00000000"
printf 'Projection    0,UTM,31,N,|ft,m,1,5,20\r\nDatum         WGS 84\r\n' > "$tmp/a.prj"
expect "$("$bin/zarvo-coords" prj-read "$tmp/a.prj")" \
    "$(printf 'projection: 0,UTM,31,N,|ft,m,1.00000000,5.00000000,20.00000000\ndatum: WGS 84')"
# A long text that names no projection is quoted by its first 80 characters only.
long=$(printf 'x%.0s' $(seq 1 129024))
rc=0
err=$("$bin/zarvo-coords" calib "$long" 2>&1) || rc=$?
[ "$rc" -ne 0 ] || { echo "calib of a long text: exit 0"; exit 1; }
expect "$err" "error: Error reading IMP file, projection not accepted: $(printf 'x%.0s' $(seq 1 80))..."
