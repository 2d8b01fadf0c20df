#!/bin/bash
# The import of COUNT flights (1000) made from the shared real flights, one a day:
# `zarvo-logbook add` (the flight's statistics, its contest score computed once and
# stored with it, the reduced track, the file) beside the minimal Python/SQLite
# importer of bench/logbook_import_peer.py, whole processes taking turns, each on a
# new logbook: CPU seconds (user + system) and wall seconds, the median of RUNS (3).
# Usage: bench/logbook_import_vs_python.sh BUILD_DIR [COUNT [RUNS]] (a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:?usage: logbook_import_vs_python.sh BUILD_DIR [COUNT [RUNS]]}/bin"
count=${2:-1000}
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home" TZ=UTC
mkdir -p "$ZARVOGPS_HOME" "$work/f"
mapfile -t flights < <(python3 "$here/logbook_import_peer.py" --flights "$work/f" "$count")
vez() { # label, command...: one run on a new logbook; prints "cpu wall"
    rm -f "$work/L.db"
    [ "$1" = ours ] && "$bin/zarvo-logbook" create "$work/L.db" >/dev/null
    shift
    /usr/bin/time -f '%U %S %e' -o "$work/t" "$@" >/dev/null
    awk '{printf "%.2f %.2f\n", $1 + $2, $3}' "$work/t"
}
mediana() { sort -g | awk '{v[NR]=$0} END {print v[int((NR+1)/2)]}'; }
: >"$work/ours"
: >"$work/peer"
for ((k = 0; k < runs; k++)); do
    vez ours "$bin/zarvo-logbook" add "$work/L.db" "${flights[@]}" >>"$work/ours"
    [ "$(sqlite3 "$work/L.db" 'SELECT count(*) FROM TablaVuelos')" = "$count" ] || { echo "ours stored fewer flights"; exit 1; }
    vez peer /usr/bin/python3 "$here/logbook_import_peer.py" "$work/L.db" "${flights[@]}" >>"$work/peer"
done
o=$(cut -d' ' -f1 "$work/ours" | mediana)
p=$(cut -d' ' -f1 "$work/peer" | mediana)
echo "flights $count, runs $runs"
echo "ours cpu $o s (wall $(cut -d' ' -f2 "$work/ours" | mediana) s)"
echo "peer cpu $p s (wall $(cut -d' ' -f2 "$work/peer" | mediana) s)"
echo "ratio $(echo "$o / $p" | bc -l | cut -c1-5)"
