#!/bin/bash
# The script editor window driven offscreen pauses where zarvo-script debug pauses: a
# breakpoint on the loop, Run, then Step, give the same spans and variables.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen
printf '%s' $'i = 0;\nwhile (i < 3) { i++; j = (i + 1) * 2; };\nk = 5;' >"$dir/s.vmq"
debug=$("$bin/zarvo-script" debug "$dir/s.vmq" --bp 7 --steps 2 2>&1 | sed -n 's/^pause /span /p; /^var /p')
form=$("$bin/zarvo-ui" drive TForm_Script --open "$dir/s.vmq" bp:7 run wait-paused step wait-paused stop wait-idle \
    2>/dev/null)
# Each action prints its block from "state N" on: the third and fifth are the pauses.
pausas=$(printf '%s\n' "$form" | awk '/^state/ { n++ } (n == 3 || n == 5) && !/^state/')
esperado=$'span 13 19\nvar i 0.0\nspan 23 25\nvar i 0.0'
fails=0
[ "$debug" = "$esperado" ] || { printf 'FAIL zarvo-script debug:\n%s\n' "$debug"; fails=1; }
[ "$pausas" = "$esperado" ] || { printf 'FAIL the window paused at:\n%s\n' "$pausas"; fails=1; }
grep -q '^message: Debug End$' <<<"$form" || { echo "FAIL: no Debug End box"; fails=1; }
exit $fails
