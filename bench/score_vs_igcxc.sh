#!/usr/bin/env bash
# Whole-process time of `zarvo-score route` per flight and kind beside the peer scorer
# igc-xc-score 1.8.0 (installed by scripts/setup) on the same flight, in one run.
# Each peer rule is set beside the kinds it compares with: FFVL beside the French cup
# (rule 2) kinds 0, 1, 2; XContest beside the online contest (rule 0) kinds 0, 1, 2;
# FAI-OAR2 beside the out-and-return (kind 7, rule 0, any closing). Ours on the WGS 84
# metric; the peer with hp=true trim=false, one process scoring every kind of its
# rule, so its time stands for each. Flights: the shared ones and the generated ones
# of tests/flight/vuelos_igc.py.
# Usage: bench/score_vs_igcxc.sh BUILD_DIR [FLIGHT.igc ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1/bin/zarvo-score
shift
peer=/usr/local/lib/zarvo-peers/node_modules/.bin/igc-xc-score
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
flights=("$@")
if [ ${#flights[@]} -eq 0 ]; then
    flights=("$here"/../../shared/testdata/flights/*.igc)
    mapfile -t -O ${#flights[@]} flights < <(cd "$here/../tests/flight" && python3 -c \
        "import sys, vuelos_igc; print('\n'.join(vuelos_igc.write_all(sys.argv[1])))" "$tmp")
fi
segundos() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null 2>&1; t1=$(date +%s.%N); echo "$t1 - $t0" | bc; }
printf '%-22s %6s %-9s %-5s %9s %12s %9s %10s\n' flight fixes peer kind ours_s ours_points peer_s peer_score
for f in "${flights[@]}"; do
    fixes=$(grep -c '^B' "$f")
    for fila in "FFVL 2 0 1 2" "XContest 0 0 1 2" "FAI-OAR2 0 7"; do
        read -r rules rule kinds <<<"$fila"
        extra=()
        [ "$rules" = FAI-OAR2 ] && extra=(--set Tracks/Guilty_Triangle_Percent=100)
        p=$(segundos "$peer" "$f" scoring="$rules" hp=true trim=false quiet=true out="$tmp/s.json")
        score=$(python3 -c "import json,sys;print(json.load(open(sys.argv[1]))['properties']['score'])" "$tmp/s.json")
        for k in $kinds; do
            o=$(segundos "$bin" route "$f" --kind "$k" --rule "$rule" --metric wgs84 "${extra[@]}")
            pts=$("$bin" route "$f" --kind "$k" --rule "$rule" --metric wgs84 "${extra[@]}" | awk '$1=="points"{print $2}')
            printf '%-22s %6s %-9s %-5s %9.3f %12s %9.3f %10s\n' "$(basename "$f")" "$fixes" "$rules" "$k" "$o" "$pts" "$p" "$score"
        done
    done
done
