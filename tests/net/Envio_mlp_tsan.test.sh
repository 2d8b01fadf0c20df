#!/usr/bin/env bash
# The position-sending worker under ThreadSanitizer: it sends to a local receiver
# while the interface thread queues positions and reads its state, without a race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
"$arbol/bin/test_net" --gtest_filter='EnvioPuntosMLP.SendsWhileTheInterfaceQueuesAndAsks' --gtest_repeat=2 --gtest_brief=1
