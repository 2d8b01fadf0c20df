#!/bin/bash
# zarvo-ui hub FILE.vmq runs the script through the main form as the program does: its
# output and boxes are printed, a failing script ends with its error; a script file
# named from a download is not run.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZARVOGPS_HOME="$tmp" QT_QPA_PLATFORM=offscreen
fails=0

check() {
    local name="$1" code="$2" expected="$3"
    shift 3
    local actual rc
    "$bin/zarvo-ui" hub "$@" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    actual=$(cat "$tmp/out"; grep '^error: ' "$tmp/err")
    if [ "$rc" != "$code" ] || [ "$actual" != "$expected" ]; then
        printf 'FAIL %s (exit %s, expected %s)\nexpected:\n%s\nactual:\n%s\n' "$name" "$rc" "$code" "$expected" "$actual"
        fails=1
    fi
}

printf '%s' 'x = 2 + 3; ZarvoGPS.MessageBox("sum ready"); t = "sum "; t << x; ZarvoScript.Echo(t);' >"$tmp/a.vmq"
check "a script runs with its output and its box" 0 \
    "$(printf 'kind script\nname %s\nparams \nsum 5\nbox sum ready' "$tmp/a.vmq")" "$tmp/a.vmq"
printf '%s' 'x = 1; y = z;' >"$tmp/b.vmq"
check "a failing script" 1 "$(printf "kind script\nname %s\nparams \nerror: Unknown variable 'z' (line 1)" "$tmp/b.vmq")" \
    "$tmp/b.vmq"
resuelto=$("$bin/zarvo-ui" hub "$tmp/a.vmq" --from download 2>/dev/null | head -1)
[ "$resuelto" != "kind script" ] || { echo "FAIL a downloaded script resolved to run"; fails=1; }
exit $fails
