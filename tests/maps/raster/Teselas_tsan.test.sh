#!/usr/bin/env bash
# The tile cache's readers under ThreadSanitizer: queued and per-tile reads, waits
# of synchronous callers, eviction, and closing while a reader still holds a tile,
# all without a data race.
set -euo pipefail
source "$(dirname "$0")/../../common/Arbol_tsan.sh"
Usa_Tsan "$1"
# Painting onto a context runs in Qt's own uninstrumented threads: that test is left out.
"$arbol/bin/test_maps_raster" --gtest_filter='Teselas*:CacheDisco*:-TeselasZona.PintaSobreElContexto*' \
    --gtest_repeat=5 --gtest_brief=1
