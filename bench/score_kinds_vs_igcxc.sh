#!/usr/bin/env bash
# CPU time of whole processes on the bench flights of bench/vuelos_bench.py (36,000 to
# 66,000 fixes): every kind of a rule scored by `zarvo-score route` (one process a
# kind, run in turn) beside one process of the peer scorer igc-xc-score 1.8.0 scoring
# every kind of its rule (hp=true trim=false): FFVL beside the French cup (rule 2,
# kinds 0, 1, 2) and XContest beside the online contest (rule 0, kinds 0, 1, 2); then
# each free-distance kind (2 to 6) alone beside the XContest process. Ours on the
# WGS 84 metric. Each figure is the median of RUNS runs (3), ours and the peer in
# turn; the ratio is ours / peer. ALONE lists the free-distance kinds timed alone
# ("2 3 4 5 6"; "none" for none).
# Usage: bench/score_kinds_vs_igcxc.sh BUILD_DIR [COUNT [RUNS [ALONE]]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1/bin/zarvo-score
count=${2:-32}
runs=${3:-3}
alone=${4:-2 3 4 5 6}
[ "$alone" = none ] && alone=""
peer=/usr/local/lib/zarvo-peers/node_modules/.bin/igc-xc-score
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mapfile -t flights < <(python3 "$here/vuelos_bench.py" "$tmp" "$count")

# CPU seconds (user + system) of one run of the command.
cpu() {
    /usr/bin/time -f '%U %S' -o "$tmp/t" "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$tmp/t"
}
mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Median CPU of ours and of the peer, run in turn, and their ratio.
par() {
    local -a a=() b=()
    local ours=$1 theirs=$2
    for ((k = 0; k < runs; k++)); do
        a+=("$(cpu sh -c "$ours")")
        b+=("$(cpu sh -c "$theirs")")
    done
    local ma mb
    ma=$(mediana "${a[@]}")
    mb=$(mediana "${b[@]}")
    printf '%8.2f %8.2f %6.2f' "$ma" "$mb" "$(echo "$ma / $mb" | bc -l)"
}

printf '%-13s %6s %-9s %-9s %8s %8s %6s\n' flight fixes peer kinds ours_s peer_s ratio
for f in "${flights[@]}"; do
    fixes=$(grep -c '^B' "$f")
    name=$(basename "$f")
    for fila in "FFVL 2" "XContest 0"; do
        read -r rules rule <<<"$fila"
        theirs="$peer $f scoring=$rules hp=true trim=false quiet=true out=$tmp/s.json"
        ours="for k in 0 1 2; do $bin route $f --kind \$k --rule $rule --metric wgs84; done"
        printf '%-13s %6s %-9s %-9s %s\n' "$name" "$fixes" "$rules" "0,1,2" "$(par "$ours" "$theirs")"
    done
    theirs="$peer $f scoring=XContest hp=true trim=false quiet=true out=$tmp/s.json"
    for k in $alone; do
        printf '%-13s %6s %-9s %-9s %s\n' "$name" "$fixes" XContest "$k" \
            "$(par "$bin route $f --kind $k --rule 0 --metric wgs84" "$theirs")"
    done
done
