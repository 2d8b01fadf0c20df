#!/bin/bash
# zarvo-script debug: the stepping debugger's protocol with a window without Qt. The
# spans are the script's character offsets, counted by hand from the texts below.
# Takes the runners' folder (the ThreadSanitizer test passes its own tree's).
source "$(dirname "$0")/Comprueba_script.sh" "$1"
lanza() { local f="$1"; shift; "$bin/zarvo-script" debug "$f" "$@"; }

# Offsets of the loop: "i = 0;" 0-5, "while" 7, its condition "(i < 3)" 13-19, the
# body's "i++" 23-25 and "j = (i + 1) * 2" 28-42 with its group 32-38, "k = 5" 48-52.
loop=$'i = 0;\nwhile (i < 3) { i++; j = (i + 1) * 2; };\nk = 5;'
body() { # the pauses of one pass through the loop with i and j before it, and a newline
    printf 'pause 13 19\nvar i %s\n%spause 23 25\nvar i %s\n%spause 28 42\nvar i %s\n%spause 32 38\nvar i %s\n%s_' \
        "$1" "$3" "$1" "$3" "$2" "$3" "$2" "$3"
}
passes="$(body 0.0 1.0 '')$(body 1.0 2.0 $'var j 4.0\n')$(body 2.0 3.0 $'var j 6.0\n')"
passes="${passes//_/}"
last=$'pause 13 19\nvar i 3.0\nvar j 8.0'

check "step pauses before each statement, then the run ends" 0 \
    $'pause 0 4\npause 7 15\nvar a 1.0\nend' 'a = 1; b = a + 2;' --steps 100
# The call's statement 0-16, its first argument "(1 + 2)" 6-12 as an item and then as
# a group, the second argument 15, then the function's return statement 38-51 and its
# group 45-51 with the arguments bound.
check "step pauses before nested groups and arguments" 0 \
    $'pause 0 16\npause 6 12\npause 6 12\npause 15 15\npause 38 51\nvar a 3.0\nvar b 3.0\npause 45 51\nvar a 3.0\nvar b 3.0\nend' \
    'x = f((1 + 2), 3); function f(a, b) { return (a * b); };' --steps 100
check "step through the loop, every expression of every pass" 0 \
    "pause 0 4"$'\n'"$passes$last"$'\npause 48 52\nvar i 3.0\nvar j 8.0\nend' "$loop" --steps 100
check "a breakpoint on the while pauses inside its body every time, not after it" 0 \
    "$passes$last"$'\nend' "$loop" --steps 100 --bp 7
check "stop while paused ends at once" 1 $'pause 0 4\npause 13 19\nvar i 0.0\nerror: Debug End' "$loop" --steps 2
check "a breakpoint where no statement starts" 1 'error: no statement starts at 8' "$loop" --steps 1 --bp 8
check "a script that does not parse" 1 'error: Syntax Error' 'x = "open' --steps 1 --bp 0

# Stop during a long built-in: the ten-minute pause gives up through the monitor.
inicio=$(date +%s)
check "stop during a long built-in" 1 'error: Debug End' 'x = 1; ZarvoScript.Sleep(600000); y = 2;' --stop-after 300
[ $(($(date +%s) - inicio)) -lt 120 ] || { echo "FAIL the stop did not cancel the pause"; fails=1; }

# Play shows each expression and waits 200 ms after it: five shows, the last three
# after a 200 ms wait each.
inicio=$(date +%s%N)
printf '%s' "$loop" >"$dir/loop.vmq"
"$bin/zarvo-script" debug "$dir/loop.vmq" --steps 5 --play >"$dir/play.txt" 2>&1
ms=$((($(date +%s%N) - inicio) / 1000000))
[ "$(grep -c '^pause' "$dir/play.txt")" = 5 ] && [ "$ms" -ge 600 ] ||
    { printf 'FAIL play: %s ms\n' "$ms"; cat "$dir/play.txt"; fails=1; }
exit $fails
