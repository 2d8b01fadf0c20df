#!/bin/bash
# Douglas-Peucker thinning of a random walk of 1,000,000 points: bench_simplifica
# in process, then whole processes in the same run, taking turns (peers.py pair):
# "zarvo-vmap geom simplify" against shapely's simplify(tol, preserve_topology=False),
# both reading the same WKT line and writing the thinned line as WKT.
# Usage: bench/simplifica_vs_shapely.sh BUILD_DIR (a Release build is the one to time).
set -euo pipefail
bin="${1:?usage: simplifica_vs_shapely.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"
"$bin/bench_simplifica"

/usr/bin/python3 - "$work/linea.wkt" <<'PY'
import random, struct, sys
r = random.Random(1)
f32 = lambda v: struct.unpack("f", struct.pack("f", v))[0]
x, y, pts = 2.0, 41.0, []
for _ in range(1000000):
    x, y = f32(x + r.gauss(0, 0.0001)), f32(y + r.gauss(0, 0.0001))
    pts.append(f"{x!r} {y!r}")
open(sys.argv[1], "w").write("LINESTRING (" + ", ".join(pts) + ")\n")
PY
cat > "$work/shapely_simplifica.py" <<PY
from shapely import wkt
print(wkt.dumps(wkt.loads(open("$work/linea.wkt").read()).simplify(0.0005, preserve_topology=False)))
PY
ours="exec $bin/zarvo-vmap geom simplify 0.0005 < $work/linea.wkt > $work/ours.wkt"
peer="exec /usr/bin/python3 $work/shapely_simplifica.py > $work/peer.wkt"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer"
echo "vertices kept: ours $(tr -cd ',' < "$work/ours.wkt" | wc -c), shapely $(tr -cd ',' < "$work/peer.wkt" | wc -c)"
