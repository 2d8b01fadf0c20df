#!/usr/bin/env bash
# The element hold under ThreadSanitizer: three writers and a reader on one element
# for two seconds give no data race and no writer beside another holder, and a
# reader that takes a writer hold on the same thread does not wait.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
build=$arbol
out=$("$build/bin/zarvo-wpt" hold-stress 3 1 2)
echo "$out"
[[ $out =~ ^writes\ [1-9][0-9]*$'\t'reads\ [1-9][0-9]*$'\t'violations\ 0$'\t'warnings\ 0$ ]]
nested=$("$build/bin/zarvo-wpt" hold-nested)
echo "$nested"
awk -F'\t' '{ exit !($1 < 10 && $2 == 0) }' <<<"$nested"
