# zarvo-base pack/list/cat round-trips binary files of several MB through an
# archive; a truncated or damaged archive gives a clear error, never a crash;
# lines prints what the line reader returns.
set -u
bin="$1"
run="$bin/zarvo-base"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

head -c 3145728 /dev/urandom > x
head -c 7340033 /dev/urandom > y
: > empty
"$run" pack a.hmap x y empty || fail "pack"
"$run" cat a.hmap y | cmp - y || fail "cat y"
"$run" cat a.hmap x | cmp - x || fail "cat x"
"$run" cat a.hmap empty | cmp - empty || fail "cat empty"
[ "$("$run" list a.hmap)" = "$(printf 'empty 0\nx 3145728\ny 7340033')" ] || fail "list"

# Truncated and damaged archives: exit code 1 with an error line, no signal.
size=$(stat -c %s a.hmap)
for cut in 10 30 40 3000000 $((size - 60)) $((size - 5)); do
    head -c "$cut" a.hmap > t.hmap
    "$run" cat t.hmap y > out 2> err
    rc=$?
    [ "$rc" -eq 1 ] || fail "truncated at $cut: exit $rc"
    grep -q '^error: cannot read y in t.hmap' err || fail "truncated at $cut: $(cat err)"
    "$run" list t.hmap > /dev/null 2>&1
    [ $? -eq 1 ] || fail "list of archive truncated at $cut"
done
"$run" cat a.hmap nothing > /dev/null 2>&1 && fail "cat of a missing name"
"$run" pack b.hmap missing-file 2> err && fail "pack of a missing file"
grep -q 'File Not Found: missing-file' err || fail "pack error text: $(cat err)"

printf 'first\r\n; note\n\n  VOID  \nlast ; c' > l.txt
expected=$(printf '0: [first]\n3: []\n4: [last]')
[ "$("$run" lines l.txt)" = "$expected" ] || fail "lines: $("$run" lines l.txt)"

if [ "$failures" -eq 0 ]; then echo "ficheros runner: all passed"; fi
exit $((failures > 0))
