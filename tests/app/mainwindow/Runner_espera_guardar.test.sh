#!/bin/bash
# zarvo-ui dialog savechanges and wait offscreen: the save-changes buttons keep all
# files, none or what stays ticked; a slow task ends done, cancelled by closing its
# window, or not responding when it ignores the cancel for 20 seconds.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

. "$(dirname "$0")/Runner_ui_comun.sh"

check "yes keeps every file" $'ok\nkeep /data/a.trk\nkeep b.wpt' savechanges /data/a.trk b.wpt --press yes
check "no keeps none" 'ok' savechanges a.trk b.wpt --press BotNo
check "cancel" 'cancel' savechanges a.trk b.wpt --press cancel
check "closing is cancel" 'cancel' savechanges a.trk --press close
# A task that ends within 300 ms shows no window at all.
check "a short task" 'done' wait --steps 2 --step-ms 20 --press close
check "a task without steps" 'done' wait --steps 0 --step-ms 0 --press close
check "closing the window cancels" 'cancelled' wait --steps 1000 --step-ms 50 --press close
check "an ignored cancel" 'not responding' wait --steps 1000 --step-ms 50 --ignore-cancel --press close

# The picture of the window as it comes up.
check "picture" 'cancelled' wait --steps 1000 --step-ms 50 --press close --png "$tmp/wait.png"
[ -s "$tmp/wait.png" ] || { echo "FAIL picture: no $tmp/wait.png"; fails=1; }

if timeout 60 "$bin/zarvo-ui" dialog wait --steps x --step-ms 1 --press close >/dev/null 2>&1; then
    echo "FAIL a bad step count is accepted"
    fails=1
fi
if timeout 60 "$bin/zarvo-ui" dialog savechanges --press yes >/dev/null 2>&1; then
    echo "FAIL savechanges without files is accepted"
    fails=1
fi
exit $fails
