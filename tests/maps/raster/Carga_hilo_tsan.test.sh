#!/usr/bin/env bash
# A chart's loading thread under ThreadSanitizer: loads, turns and closes of one
# chart, handed to its thread and not waited for, and the chart destroyed while its
# thread loads, give no data race; a load and a turn in the thread end as reported.
set -euo pipefail
source "$(dirname "$0")/../../common/Arbol_tsan.sh"
Usa_Tsan "$1"
runner=$arbol/bin/zarvo-map
chart=$(dirname "$0")/data/ozi/cuatro_utm31.map
out=$("$runner" load --race 40 "$chart")
echo "$out"
[[ $out == "raced 40" ]]
out=$("$runner" load --thread --turn 30 "$chart")
echo "$out"
[[ $(grep ^event <<<"$out" | tr '\n' ' ') == "event 1 event 3 event 1 event 3 " ]]
grep -qx "turned 497 460" <<<"$out"
