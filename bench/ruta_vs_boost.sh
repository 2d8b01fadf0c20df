#!/bin/bash
# Road routes on a generated street grid of N x N crossing streets (500: 250,000
# nodes, 998,000 links) over PAIRS random node pairs (20): per pair one whole
# `zarvo-route route` process beside one process of the Boost Graph peer
# (bench/ruta_boost_peer.cpp, built here) reading the links the map exports and
# searching the same pair, in turn; the CPU seconds (user + system) of all the
# pairs, the median of RUNS rounds (3), and whether every route was found with the
# peer's length.
# Usage: bench/ruta_vs_boost.sh BUILD_DIR [N [PAIRS [RUNS]]] (a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:?usage: ruta_vs_boost.sh BUILD_DIR [N [PAIRS [RUNS]]]}/bin"
n=${2:-500}
pairs=${3:-20}
runs=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 "$here/ruta_boost_peer.cpp" -o "$work/boost_peer"
python3 "$here/../tests/routing/rejilla_calles.py" "$work/grid.csv" "$n" 0.001
"$bin/zarvo-route" build "$work/grid.csv" "$work/grid.mpvf" --cell-nodes 20000 >/dev/null
"$bin/zarvo-route" export-graph "$work/grid.mpvf" "$work/edges.csv" >/dev/null
nodes=$(cut -d, -f1 "$work/edges.csv" | sort -un | wc -l)
python3 -c "import random,sys; r=random.Random(5); n=int(sys.argv[1])
for _ in range(int(sys.argv[2])): print(*r.sample(range(n), 2))" "$nodes" "$pairs" >"$work/pairs"
cpu() { # CPU seconds of one run of the command, its output kept in $work/out
    /usr/bin/time -f '%U %S' -o "$work/t" "$@" >"$work/out" 2>&1 || true
    awk '{print $1 + $2}' "$work/t"
}
mediana() { sort -g | awk '{v[NR]=$0} END {print v[int((NR+1)/2)]}'; }
: >"$work/ours"
: >"$work/peer"
agree=0
for ((k = 0; k < runs; k++)); do
    o=0 p=0
    while read -r a b; do
        o=$(echo "$o + $(cpu "$bin/zarvo-route" route "$work/grid.mpvf" "#$a" "#$b" --metric distance)" | bc)
        mine=$(awk '$1 == "length" {print $2}' "$work/out")
        p=$(echo "$p + $(cpu "$work/boost_peer" "$work/edges.csv" "$a" "$b")" | bc)
        theirs=$(awk '{print $3}' "$work/out")
        [ "$k" = 0 ] && [ -n "$mine" ] && awk -v x="$mine" -v y="$theirs" 'BEGIN {exit !(x - y < 1 && y - x < 1)}' &&
            agree=$((agree + 1))
    done <"$work/pairs"
    echo "$o" >>"$work/ours"
    echo "$p" >>"$work/peer"
done
o=$(mediana <"$work/ours")
p=$(mediana <"$work/peer")
echo "grid $n x $n, $nodes nodes, $(wc -l <"$work/edges.csv") links, $pairs pairs, $runs rounds"
echo "routes found with the peer's length: $agree/$pairs"
echo "ours cpu $o s, peer cpu $p s, ratio $(echo "if ($p > 0) $o / $p else -1" | bc -l | cut -c1-5)"
