# Shared by the zarvo-script tests, sourced with the runners' folder as $1: a scratch
# folder and `check`, which runs one script text through the test's own `lanza`.
set -u
bin="$1"
fails=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# check NAME EXPECTED_EXIT EXPECTED_OUTPUT SCRIPT_TEXT ARGS...: the text is written to a
# file that `lanza FILE ARGS...` runs; stdout and stderr together.
check() {
    local name="$1" code="$2" expected="$3" script="$4"
    shift 4
    printf '%s' "$script" >"$dir/s.vmq"
    local actual rc
    actual="$(lanza "$dir/s.vmq" "$@" 2>&1)"
    rc=$?
    if [ "$rc" != "$code" ] || [ "$actual" != "$expected" ]; then
        printf 'FAIL %s (exit %s, expected %s)\nexpected:\n%s\nactual:\n%s\n' "$name" "$rc" "$code" "$expected" "$actual"
        fails=1
    fi
}
