#!/bin/bash
# The save-changes question and the wait window in a real window under Xvfb,
# answered with X keyboard input.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"

lanza dialog savechanges a.trk b.wpt
enfoca '^ZarvoGPS' && xdotool key alt+n
espera_salida "Alt+N saves none" 'ok'

lanza dialog savechanges a.trk b.wpt
enfoca '^ZarvoGPS' && xdotool key Return
espera_salida "Return saves all" $'ok\nkeep a.trk\nkeep b.wpt'

lanza dialog wait --steps 1000 --step-ms 50
enfoca '^zarvo-ui wait' && sleep 1 && xdotool key Escape
espera_salida "Escape cancels the task" 'cancelled'

exit $fails
