#!/usr/bin/env bash
# The resets of a mobile's accumulated values, asked on the interface side while its
# reading thread adds positions, without a data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_navigation" --gtest_filter='Flota.ResetsReachTheMobileWhileItsThreadReads' --gtest_repeat=2 --gtest_brief=1
