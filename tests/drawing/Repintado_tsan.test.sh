#!/usr/bin/env bash
# The background repaint thread under ThreadSanitizer: two requests during one pass
# give one repetition, thousands of requests lose none, stopping cancels a running
# pass, all without a data race. The TSan tree is shared with the other TSan tests;
# a lock keeps their builds apart.
set -euo pipefail
bin=$1
build=$(dirname "$bin")/tsan
mkdir -p "$build"
exec 9>"$build.lock"
flock 9
cmake -S "$ZARVO_SOURCE_DIR" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVO_TSAN=ON -DZARVO_BENCH=OFF >/dev/null
cmake --build "$build" -j4 --target test_drawing >/dev/null
flock -u 9
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
"$build/bin/test_drawing" --gtest_filter='RepintadoLupa.*' --gtest_repeat=20 --gtest_brief=1
