#!/usr/bin/env bash
# Whole-process time of `zarvo-score route` per flight and kind beside the peer scorer
# igc-xc-score 1.8.0 (installed by scripts/setup) on the same flight, in one run.
# Ours: rule 2 (French cup), WGS 84 metric; the peer: FFVL rules, hp=true,
# trim=false (it scores every kind in one process, so its time stands for each).
# Usage: bench/score_vs_igcxc.sh BUILD_DIR [FLIGHT.igc ...]
set -euo pipefail
bin=$1/bin/zarvo-score
shift
peer=/usr/local/lib/zarvo-peers/node_modules/.bin/igc-xc-score
flights=("$@")
[ ${#flights[@]} -gt 0 ] || flights=("$(dirname "$0")"/../../shared/testdata/flights/*.igc)
segundos() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }
printf '%-24s %-5s %10s %12s %10s %10s\n' flight kind ours_s ours_points peer_s peer_score
for f in "${flights[@]}"; do
    out=$(mktemp --suffix=.json)
    p=$(segundos "$peer" "$f" scoring=FFVL hp=true trim=false quiet=true out="$out")
    score=$(python3 -c "import json,sys;print(json.load(open(sys.argv[1]))['properties']['score'])" "$out")
    rm -f "$out"
    for k in 0 1 2; do
        o=$(segundos "$bin" route "$f" --kind $k --rule 2 --metric wgs84)
        pts=$("$bin" route "$f" --kind $k --rule 2 --metric wgs84 | awk '$1=="points"{print $2}')
        printf '%-24s %-5s %10.3f %12s %10.3f %10s\n' "$(basename "$f")" $k "$o" "$pts" "$p" "$score"
    done
done
