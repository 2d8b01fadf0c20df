#!/bin/bash
# The program under Xvfb: its print command (504, asked through the automation
# socket) opens the print setup over the map, which then shows the blue frames of the pages; with a scale and
# several pages it shows more of them, and Cancel takes them off the map again.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home
ini_sin_preguntas

# Pure blue pixels of the screen: the page frames.
azules() {
    captura root "$tmp/s.png"
    /usr/bin/python3 -c '
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
print(int(((a[:, :, 0] == 0) & (a[:, :, 1] == 0) & (a[:, :, 2] == 255)).sum()))' "$tmp/s.png"
}

if abre_principal "$ZARVO_TESTDATA/flights/tri.igc"; then
    sleep 1
    antes=$(azules)
    comanda_programa 504
    s=$(timeout 20 xdotool search --sync --onlyvisible --name '^Print\.\.\.$' | head -1)
    if [ -z "$s" ]; then
        echo "FAIL: no print setup window"; fails=1
    else
        sleep 1
        una=$(azules)
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.setup.png"
        [ "$una" -gt $((antes + 500)) ] || { echo "FAIL: no page frame on the map ($antes, then $una)"; fails=1; }
        eval "$(xdotool getwindowgeometry --shell "$s")"
        # The window's controls as laid out: "With scale" and "Several pages".
        xdotool mousemove $((X + 18)) $((Y + 78)) click 1
        sleep 0.5
        xdotool mousemove $((X + 18)) $((Y + 106)) click 1
        sleep 1
        varias=$(azules)
        [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/s.png" "$ZARVO_SCREENSHOT.pages.png"
        [ "$varias" -gt "$una" ] || { echo "FAIL: several pages show no more frames ($una, then $varias)"; fails=1; }
        xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 20)) click 1
        sleep 1
        despues=$(azules)
        [ "$despues" -le $((antes + 50)) ] || { echo "FAIL: frames left after Cancel ($despues)"; fails=1; }
        echo "blue pixels: before $antes, setup $una, several pages $varias, after cancel $despues"
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
