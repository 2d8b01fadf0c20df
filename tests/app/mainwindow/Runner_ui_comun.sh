# Sourced by the offscreen tests of zarvo-ui: check NAME EXPECTED ARGS... runs
# "zarvo-ui dialog ARGS..." and compares what it printed. The caller sets bin, tmp
# and fails.

check() {
    local name="$1" expected="$2"
    shift 2
    local actual
    actual="$(timeout 120 "$bin/zarvo-ui" dialog "$@" 2>"$tmp/err")" || { echo "FAIL $name: exit code $?"; cat "$tmp/err"; fails=1; return; }
    if [ "$actual" != "$expected" ]; then
        printf 'FAIL %s\nexpected:\n%s\nactual:\n%s\n' "$name" "$expected" "$actual"
        fails=1
    fi
}
