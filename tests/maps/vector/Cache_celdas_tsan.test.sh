#!/usr/bin/env bash
# The shared cell cache of fast vector maps under ThreadSanitizer: two threads draw
# views in different projections while a third asks what lies at points, over a
# map of more cells than the cache keeps, without a data race.
set -euo pipefail
source "$(dirname "$0")/../../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_maps_vector" --gtest_filter='MapaFast.TwoDrawingThreads*' --gtest_repeat=3 --gtest_brief=1
