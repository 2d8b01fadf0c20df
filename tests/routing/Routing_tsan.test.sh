#!/usr/bin/env bash
# The re-routing thread under ThreadSanitizer: its hand-over with the caller, and
# real searches on a built street grid while the caller asks again and collects.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$arbol/bin/test_routing" --gtest_filter='ThreadRouting.*'
/usr/bin/python3 - "$tmp" <<'PY'
import sys
d = sys.argv[1]
open(d + "/calles.vlay", "w").write("<Layers>\n  Layer0=1,roads,0,4294967295,1,0.0000,-1.0000,-1,3,0.0000,0.0000,,0,1,13.8889\n</Layers>\n")
with open(d + "/calles.csv", "w") as f:
    f.write("ID,LAYER,KIND,NAME,WKT\r\n")
    for i in range(11):
        row = ", ".join(f"{2.0 + j * 0.002:.4f} {41.0 + i * 0.002:.4f}" for j in range(11))
        col = ", ".join(f"{2.0 + i * 0.002:.4f} {41.0 + j * 0.002:.4f}" for j in range(11))
        f.write(f'{2 * i},1,4,S,"LINESTRING ({row})"\r\n{2 * i + 1},1,4,S,"LINESTRING ({col})"\r\n')
with open(d + "/ruta.gpx", "w") as f:
    f.write('<?xml version="1.0"?><gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">'
            '<rte><rtept lat="41.0" lon="2.0"/><rtept lat="41.02" lon="2.02"/></rte></gpx>\n')
with open(d + "/posiciones.csv", "w") as f:
    for k in range(12):
        f.write(f"{2.001 + 0.0015 * k:.4f},{41.0 + 0.001 * k:.4f},45,{k % 2}\n")
PY
"$arbol/bin/zarvo-route" build "$tmp/calles.csv" "$tmp/calles.mpvf" >/dev/null
"$arbol/bin/zarvo-route" reroute "$tmp/calles.mpvf" "$tmp/ruta.gpx" "$tmp/posiciones.csv" >"$tmp/out"
cat "$tmp/out"
grep -q "^result " "$tmp/out" || { echo "no re-route finished"; exit 1; }
exit 0
