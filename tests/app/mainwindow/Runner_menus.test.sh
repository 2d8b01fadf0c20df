#!/bin/bash
# zarvo-ui menus: every bar holds, in order, the ids of its default command file
# (as xmllint reads data/commands/NAME.xml); command 106 is greyed with nothing
# open and enabled with a track; 711 is checked exactly when Campos/Colorear is set.
bin="$1"
src="${ZARVO_SOURCE_DIR:?}"
tri="$(find "${ZARVO_TESTDATA:?}" -name tri.igc | head -1)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fails=0
fail() { echo "FAIL $*"; fails=1; }

run() { # OUT ARGS...
    local out="$1"
    shift
    timeout 120 "$bin/zarvo-ui" menus "$@" >"$tmp/$out" 2>"$tmp/$out.err" || { fail "menus $*: exit $?"; cat "$tmp/$out.err"; }
}
# The ids of one bar of a run, one per line, depth ignored.
ids_of_bar() { # OUT BAR
    awk -v bar="bar $2" '/^bar /{on = ($0 == bar); next} on {print $1}' "$tmp/$1"
}
# The state line of an id in the main menu: "ID KIND CHECKED VISIBLE ENABLED".
state_of() { # OUT ID
    awk -v id="$2" '/^bar /{on = ($0 == "bar main.zvo"); next} on && $1 == id {print $1, $2, $3, $4, $5; exit}' "$tmp/$1"
}

run plain
for bar in main buttons buttons2D MovingMap EditPol left; do
    expected="$(xmllint --xpath '//Item/command' "$src/data/commands/$bar.xml" | grep -o -- '-\?[0-9]\+')"
    actual="$(ids_of_bar plain "$bar.zvo")"
    [ -n "$expected" ] || fail "$bar.xml lists no command"
    [ "$expected" == "$actual" ] || { fail "ids of $bar.zvo"; diff <(echo "$expected") <(echo "$actual") | head -20; }
done
[ "$(state_of plain 106 | cut -d' ' -f5)" == 0 ] || fail "106 enabled with nothing open: $(state_of plain 106)"
[ "$(state_of plain 711 | cut -d' ' -f3)" == 0 ] || fail "711 checked without colouring: $(state_of plain 711)"

if [ -n "$tri" ]; then
    run track --open "$tri" --set Campos/Colorear=6
    [ "$(state_of track 106 | cut -d' ' -f5)" == 1 ] || fail "106 disabled with a track open: $(state_of track 106)"
    [ "$(state_of track 711 | cut -d' ' -f3)" == 1 ] || fail "711 not checked with Campos/Colorear=6: $(state_of track 711)"
    run track_off --open "$tri" --set Campos/Colorear=-1
    [ "$(state_of track_off 711 | cut -d' ' -f3)" == 0 ] || fail "711 checked with Campos/Colorear=-1"
else
    fail "tri.igc not found in the test data"
fi
exit $fails
