#!/bin/bash
# zarvo-ui dialog KIND offscreen: each question answered by --press prints its
# answer; a dialog that no one can answer is refused.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

. "$(dirname "$0")/Runner_ui_comun.sh"

check "input ok trims" 'ok abc' input --prompt P --title T --text '  abc ' --press ok
check "input from options" 'ok b' input --prompt P --title T --options a,b --text b --press OK
check "input cancel" 'cancel' input --prompt P --title T --text x --press Cancel
check "input empty accepted" 'ok ' input --prompt P --title T --empty --press BotOk
check "check yes" 'result 6 again 1' check --text 'Sure?' --style 36 --press yes
check "check no" 'result 7 again 1' check --text 'Sure?' --style 36 --press no
check "check ok only" 'result 1 again 0' check --text 'Note' --style 32 --again 0 --press ok
check "check closed" 'result 2 again 1' check --text 'Note' --style 0 --press close
check "radios initial" 'ok 1' radios --options A,B,C --index 1 --press ok
check "radios cancel" 'cancel' radios --options A,B,C --index 1 --press cancel
check "list initial" 'index 2' list --items x,y,z --index 2 --press ok
check "list cancel" 'index -1' list --items x,y,z --index 2 --press cancel
check "time ok" 'ok 2024-02-29T23:59:58' time --at 2024-02-29T23:59:58 --press ok
check "time cancel" 'cancel' time --at 2024-02-29T23:59:58 --press cancel

refuse() {
    local name="$1"
    shift
    if timeout 60 "$bin/zarvo-ui" dialog "$@" >/dev/null 2>&1; then
        echo "FAIL $name: accepted"
        fails=1
    fi
}
refuse "offscreen without --press" input --prompt P --title T
refuse "unknown kind" nothing --press ok
refuse "bad date" time --at 2023-02-29T10:00:00 --press ok
refuse "no such button" radios --options A --press Maybe

# The picture is written before the answer.
check "png" 'ok 0' radios --options A,B --index 0 --png "$tmp/r.png" --press ok
[ -s "$tmp/r.png" ] && head -c 8 "$tmp/r.png" | grep -q PNG || { echo "FAIL png: no picture"; fails=1; }

exit $fails
