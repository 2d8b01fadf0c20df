#!/usr/bin/env bash
# A grid-shift file cut anywhere is refused by zarvo-coords ntv2: a non-zero exit, an
# error naming the file, no "outside" answer, and the reason in the trace log. The
# whole file still shifts the point.
set -euo pipefail
bin=$1
grid=/usr/share/proj/ntf_r93.gsb
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME=$tmp
fail() { echo "$1"; exit 1; }

out=$(echo "2.35 48.85" | "$bin/zarvo-coords" ntv2 "$grid") || fail "the whole grid fails"
[[ $out =~ ^2\.349[0-9]+\ 48\.849[0-9]+$ ]] || fail "the whole grid gives: $out"

size=$(stat -c %s "$grid")
for percent in 1 10 20 30 40 50 60 70 80 99; do
    cut="$tmp/cut_$percent.gsb"
    head -c $((size * percent / 100)) "$grid" > "$cut"
    rc=0
    out=$(echo "2.35 48.85" | "$bin/zarvo-coords" ntv2 "$cut" 2> "$tmp/err") || rc=$?
    err=$(cat "$tmp/err")
    [ "$rc" -ne 0 ] || fail "$percent %: exit 0 with: $out"
    [ -z "$out" ] || fail "$percent %: answered: $out"
    [[ $err == *"error: $cut: "*"cut short"* ]] || fail "$percent %: error: $err"
    grep -qF "NTv2 grid not used: $cut: " "$tmp/zarvogps.log" || fail "$percent %: not in the trace log"
done
