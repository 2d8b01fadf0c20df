#!/usr/bin/env bash
# The shipped language file is the one its text tables generate, and the runner reads it.
set -euo pipefail
bin=$1
src=$ZARVO_SOURCE_DIR
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$src/scripts/gen_idioma.py" "$tmp/Idioma.DEF"
cmp "$tmp/Idioma.DEF" "$src/data/Idioma.DEF" || { echo "data/Idioma.DEF is stale: run scripts/gen_idioma.py"; exit 1; }
cd "$tmp"
[ "$("$bin/zarvo-base" lang Idioma.DEF 0 Pentaloc 50)" = "Cannot open the file %s" ]
[ "$("$bin/zarvo-base" lang Idioma.DEF 0 K 19)" = "UTM" ]
[ "$("$bin/zarvo-base" lang Idioma.DEF 0 E 9999 2>/dev/null)" = "_???_" ]
[ -f IDIOMA.FST ]
# A second run reads the cache and gives the same text.
[ "$("$bin/zarvo-base" lang Idioma.DEF 0 Pentaloc 50)" = "Cannot open the file %s" ]
