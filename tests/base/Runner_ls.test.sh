#!/bin/bash
# The runner lists the entries of a folder that match a mask, ignoring case, in name order.
set -u
runner="$1/zarvo-base"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/maps" "$tmp/maps/old.IMP"
touch "$tmp/maps/b.imp" "$tmp/maps/A.IMP" "$tmp/maps/c.img" "$tmp/maps/d.imp.bak"
status=0
want=$(printf '%s\n' "$tmp/maps/A.IMP" "$tmp/maps/b.imp" "$tmp/maps/old.IMP/")
got=$("$runner" ls "$tmp/maps/*.Imp")
if [ "$got" != "$want" ]; then
    printf 'ls *.Imp:\n%s\nwant:\n%s\n' "$got" "$want"
    status=1
fi
got=$("$runner" ls "$tmp/maps/?.im?" | wc -l)
[ "$got" = 3 ] || { echo "ls ?.im? listed $got entries, want 3"; status=1; }
if "$runner" ls "$tmp/maps/*.xyz" >/dev/null 2>&1; then
    echo "ls with no match succeeded"
    status=1
fi
if "$runner" ls "$tmp/nothing/*.imp" >/dev/null 2>&1; then
    echo "ls of a missing folder succeeded"
    status=1
fi
exit $status
