#!/usr/bin/env bash
# The fleet under ThreadSanitizer: two reading threads feed their mobiles from
# pseudo-terminal GPS devices while the user-interface side paints from snapshots,
# reads the mobiles' records and removes mobiles, without a data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_navigation" --gtest_filter='Flota.ReadingThreadsWhileUiPaintsAndRemoves' --gtest_repeat=2 --gtest_brief=1
