#!/usr/bin/env bash
# The 3-D view's terrain thread under ThreadSanitizer: the camera flies over a
# generated ridge while the worker regenerates the quad layers and the view adopts
# them, without a data race, one order in flight at a time.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 - "$(dirname "$0")" "$tmp" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import dem_sintetico
dem_sintetico.escribe(sys.argv[2] + "/cresta.tif")
with open(sys.argv[2] + "/ruta.csv", "w") as f:
    for k in range(40):
        f.write(f"{6.08 + 0.002 * k:.5f},{45.06 + 0.001 * k:.5f},4000,{200 + k:.1f},30\n")
PY
"$arbol/bin/zarvo-3d" fly "$tmp/ruta.csv" --size 400x300 "$tmp/cresta.tif" "$tmp/vuelo.png" >"$tmp/out"
eventos=$(awk '$1 == "order" || $1 == "adopted" { printf "%s ", $1 }' "$tmp/out")
echo "events: $eventos"
[[ "$eventos" == order* ]] || { echo "no order"; exit 1; }
# Orders and adoptions alternate: never two orders in flight.
echo "$eventos" | grep -qE 'order order|adopted adopted' && { echo "two orders in flight"; exit 1; }
exit 0
