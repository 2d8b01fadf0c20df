#!/bin/bash
# The document's opening of a generated 200,000-point GPX track with its extent
# (bench_document), against gpsbabel reading the same file, in the same run; and
# both as whole processes: "zarvo-view doc FILE" against gpsbabel to unicsv.
# Usage: bench/document_vs_gpsbabel.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: document_vs_gpsbabel.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gpx="$work/documento_200000.gpx"
"$bin/bench_document" --write-gpx "$gpx"
echo "file: $(du -h "$gpx" | cut -f1) with 200000 points"

ZARVO_BENCH_DOCUMENTO="$work" "$bin/bench_document"

# The fastest of three runs of a command, in seconds.
best() {
    local best_s="" t
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "$best_s" ] || awk -v t="$t" -v b="$best_s" 'BEGIN { exit !(t < b) }'; then best_s=$t; fi
    done
    echo "$best_s"
}

ours=$(ZARVOGPS_HOME="$work" best "$bin/zarvo-view" doc "$gpx")
theirs=$(best gpsbabel -t -i gpx -f "$gpx" -o unicsv -F /dev/null)
echo "zarvo-view doc (whole process, best of 3): ${ours} s"
echo "gpsbabel -t -i gpx -o unicsv (whole process, best of 3): ${theirs} s"
echo "ratio ours/gpsbabel: $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
