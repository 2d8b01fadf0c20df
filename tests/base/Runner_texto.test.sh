#!/bin/bash
# The text subcommands of zarvo-base: word splitting and accent removal.
set -u
bin="$1"
fails=0

check() {
    local name="$1" expected="$2"
    shift 2
    local actual
    actual="$("$bin/zarvo-base" "$@")" || { echo "FAIL $name: exit code $?"; fails=1; return; }
    if [ "$actual" != "$expected" ]; then
        printf 'FAIL %s\nexpected:\n%s\nactual:\n%s\n' "$name" "$expected" "$actual"
        fails=1
    fi
}

check "split without empty words" $'[a]\n[b]' split ' ' 0 'a  b'
check "split with empty words" $'[a]\n[]\n[b]' split ' ' 1 'a  b'
check "unaccent" 'Nandu' unaccent 'Ñandú'

exit $fails
