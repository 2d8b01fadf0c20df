#!/usr/bin/env bash
# The sound thread under ThreadSanitizer, playing into the WAV sink while callers
# change the vario tone and queue sounds, without a data race. The desktop's sound
# client is not instrumented, so the check runs without it.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_navigation" --gtest_filter='Sonidos.ThreadPlaysWhileCallersChangeTheTone' --gtest_repeat=3 --gtest_brief=1
