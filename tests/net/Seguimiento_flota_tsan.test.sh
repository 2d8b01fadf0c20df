#!/usr/bin/env bash
# Port 2's reading thread polls the tracking server while the user-interface side
# edits mobiles, whose descriptions that thread sends between its polls, without a
# data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_net" --gtest_filter='SeguimientoFlota.PolledMobilesCountAndEditedDescriptions' --gtest_repeat=2 --gtest_brief=1
