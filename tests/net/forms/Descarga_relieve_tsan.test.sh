#!/usr/bin/env bash
# The elevation window's worker under ThreadSanitizer: it polls the service while
# the interface thread shows its progress, is cancelled, waited for by the next run
# and stopped when the window goes, without a race.
set -euo pipefail
source "$(dirname "$0")/../../common/Arbol_tsan.sh"
Usa_Tsan "$1"
# The window's own painting runs in Qt's worker pools, whose locks the sanitizer
# cannot see in the uninstrumented Qt: only the program's own accesses are checked.
export TSAN_OPTIONS="$TSAN_OPTIONS ignore_noninstrumented_modules=1"
"$arbol/bin/test_net_forms" --gtest_filter='DescargadorMapasInternet.ACancelledWorker*' --gtest_repeat=2 --gtest_brief=1
