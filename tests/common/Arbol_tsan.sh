# What the ThreadSanitizer script tests share: the TSan build tree beside the test
# tree's bin folder, one for all of them, its builds kept apart by a lock.
# Usage: source this file, then Construye_Tsan BIN TARGET...; $arbol is the tree.
Construye_Tsan() {
    local bin=$1
    shift
    arbol=$(dirname "$bin")/tsan
    mkdir -p "$arbol"
    exec 9>"$arbol.lock"
    flock 9
    cmake -S "$ZARVO_SOURCE_DIR" -B "$arbol" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVO_TSAN=ON -DZARVO_BENCH=OFF >/dev/null
    cmake --build "$arbol" -j4 --target "$@" >/dev/null
    flock -u 9
    export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
}
