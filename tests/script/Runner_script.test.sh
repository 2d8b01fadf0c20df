#!/bin/bash
# zarvo-script on script files: the variables a run leaves, the error of a failing run
# (exit 1, the variables made before it still printed), the step limit, and the tree.
set -u
bin="$1"
fails=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# check NAME EXPECTED_EXIT EXPECTED_OUTPUT SCRIPT_TEXT [ARGS...]: stdout and stderr together.
check() {
    local name="$1" code="$2" expected="$3" script="$4"
    shift 4
    printf '%s' "$script" >"$dir/s.vmq"
    local actual rc
    actual="$("$bin/zarvo-script" "$@" "$dir/s.vmq" 2>&1)"
    rc=$?
    if [ "$rc" != "$code" ] || [ "$actual" != "$expected" ]; then
        printf 'FAIL %s (exit %s, expected %s)\nexpected:\n%s\nactual:\n%s\n' "$name" "$rc" "$code" "$expected" "$actual"
        fails=1
    fi
}

check "variables in order of first assignment" 0 \
    $'var s text ab5\nvar x number 14.00000000\nvar i number 3.00000000' \
    $'s = "ab";\n// a comment\nx = 2 + 3 * 4; s << 5;\nfor (i = 0; i < 3; i++) { };' run
check "error after the first statement" 1 \
    $'var x number 1.00000000\nerror: Unknown variable \'y\' ' \
    'x = 1; z = y;' run
check "statement without semicolon" 1 'error: Unknown token to execute' 'x = 1' run
check "endless loop stopped" 1 $'var i number 49.00000000\nerror: Script stopped: step limit reached' \
    'i = 0; while (1) { i++; };' run --max-steps 100
check "tree" 0 '{} linea if () x > 1 {} linea y = 2 else {} linea y = 3' \
    'if (x > 1) { y = 2; } else y = 3;' tree
check "tokens" 0 '{} x += .5' 'x += .5' tree --tokens
check "tree as far as built" 1 $'{} {} a = 1 ; ; (\nerror: Syntax Error' '{ a = 1; }; (' tree
check "usage" 1 'error: usage: run FILE [--max-steps N]' '' run --max-steps 0

exit $fails
