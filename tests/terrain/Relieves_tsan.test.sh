#!/usr/bin/env bash
# The set of elevation models under ThreadSanitizer: workers ask ground altitudes
# while layers are added, removed and the set emptied, without a data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_terrain" --gtest_filter='Relieves.QueriesWhileLayersComeAndGo' --gtest_repeat=5 --gtest_brief=1
