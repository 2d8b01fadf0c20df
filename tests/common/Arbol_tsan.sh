# What the ThreadSanitizer script tests share: the TSan build tree beside the test
# tree, built once by scripts/test before the tests run (Construye_Tsan), so that no
# test's time includes a build.
# Usage in a test: source this file, then Usa_Tsan BIN; $arbol is the tree.

# The targets the TSan tests run, and the data they read.
Objetivos_Tsan=(zarvo-wpt test_drawing zarvo-map test_maps_raster test_terrain test_maps_vector zarvo-3d test_navigation
    test_routing zarvo-route test_net zarvo-script test_net_forms)
Datos_Tsan=(zarvo_data_datums zarvo_data_sonidos)

# Builds the TSan tree of the source folder beside the test tree BUILD.
Construye_Tsan() {
    local fuente=$1 build=$2
    cmake -S "$fuente" -B "$build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZARVO_TSAN=ON -DZARVO_BENCH=OFF >/dev/null
    cmake --build "$build-tsan" -j"$(nproc)" --target "${Objetivos_Tsan[@]}" "${Datos_Tsan[@]}"
}

# Sets arbol to the TSan tree beside the test tree's bin folder BIN; a tree not
# built yet fails the test with the reason.
Usa_Tsan() {
    arbol="$(dirname "$1")-tsan"
    local objetivo
    for objetivo in "${Objetivos_Tsan[@]}"; do
        [ -x "$arbol/bin/$objetivo" ] || { echo "$arbol/bin/$objetivo is missing: scripts/test builds it"; exit 1; }
    done
    export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
}
