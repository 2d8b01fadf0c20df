#!/usr/bin/env bash
# The stepping debugger's protocol under ThreadSanitizer: the script thread and the
# window's thread share the flags, the span, the breakpoints and the paused run's
# event without a data race.
set -euo pipefail
source "$(dirname "$0")/../common/Arbol_tsan.sh"
Usa_Tsan "$1"
bash "$(dirname "$0")/Depurador.test.sh" "$arbol/bin"
