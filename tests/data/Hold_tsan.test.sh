#!/usr/bin/env bash
# The element hold under ThreadSanitizer: three writers and a reader on one element
# for two seconds give no data race and no writer beside another holder, and a
# reader that takes a writer hold on the same thread does not wait.
set -euo pipefail
bin=$1
build=$(dirname "$bin")/tsan
# The TSan tree is shared with the other TSan tests; a lock keeps their builds apart.
mkdir -p "$build"
exec 9>"$build.lock"
flock 9
cmake -S "$ZARVO_SOURCE_DIR" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVO_TSAN=ON -DZARVO_BENCH=OFF >/dev/null
cmake --build "$build" -j4 --target zarvo-wpt >/dev/null
flock -u 9
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
out=$("$build/bin/zarvo-wpt" hold-stress 3 1 2)
echo "$out"
[[ $out =~ ^writes\ [1-9][0-9]*$'\t'reads\ [1-9][0-9]*$'\t'violations\ 0$'\t'warnings\ 0$ ]]
nested=$("$build/bin/zarvo-wpt" hold-nested)
echo "$nested"
awk -F'\t' '{ exit !($1 < 10 && $2 == 0) }' <<<"$nested"
