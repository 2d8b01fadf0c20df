#!/usr/bin/env bash
# The background repaint thread under ThreadSanitizer: two requests during one pass
# give one repetition, thousands of requests lose none, stopping cancels a running
# pass, all without a data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_drawing" --gtest_filter='RepintadoLupa.*' --gtest_repeat=20 --gtest_brief=1
