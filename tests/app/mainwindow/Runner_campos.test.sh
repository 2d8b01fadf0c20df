#!/bin/bash
# zarvo-ui fields KIND: the stored choice as the field dialog opens it; an empty
# status-bar choice reads as field 3 alone, an unknown kind is refused.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME="$tmp"
fails=0

chosen() { "$bin/zarvo-ui" fields "$1" 2>/dev/null | sed -n 's/^chosen //p'; }

[ "$(chosen status)" = "0 1 2 6 23 3" ] || { echo "FAIL default status: $(chosen status)"; fails=1; }
[ "$(chosen 3d)" = "1705 1703 1704 10 3 6" ] || { echo "FAIL default 3d"; fails=1; }
[ "$("$bin/zarvo-ui" fields 3d 2>/dev/null | sed -n 's/^offered //p')" = "1705 1701 1702 1703 1704 10 3 6" ] ||
    { echo "FAIL offered 3d"; fails=1; }
printf '[Campos]\r\nBarraStatus=\r\nCampos_Hint_Track=7,\r\n' > "$tmp/gps.ini"
[ "$(chosen status)" = "3" ] || { echo "FAIL empty status: $(chosen status)"; fails=1; }
[ "$(chosen hint)" = "7" ] || { echo "FAIL hint: $(chosen hint)"; fails=1; }
if "$bin/zarvo-ui" fields nothing >/dev/null 2>&1; then echo "FAIL unknown kind accepted"; fails=1; fi
exit $fails
