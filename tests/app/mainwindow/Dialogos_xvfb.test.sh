#!/bin/bash
# The shared questions in a real window under Xvfb, answered with X keyboard input.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"

lanza dialog input --prompt 'Name?' --title 'Ask name'
enfoca '^Ask name$' && xdotool type --delay 50 xyz && xdotool key Return
espera_salida "typed text and Return" 'ok xyz'

lanza dialog input --prompt 'Name?' --title 'Ask name' --text keep
enfoca '^Ask name$' && xdotool key Escape
espera_salida "Escape cancels" 'cancel'

lanza dialog check --text 'Sure?' --style 36
enfoca '^ZarvoGPS' && xdotool key alt+n
espera_salida "Alt+N answers No" 'result 7 again 1'

lanza dialog time --at 2024-03-09T07:05:03 --title 'When'
enfoca '^When$' && xdotool key ctrl+a && xdotool type --delay 50 '25:00:00' && xdotool key Return &&
    sleep 0.5 && xdotool key ctrl+a && xdotool type --delay 50 '08:30:00' && xdotool key Return
espera_salida "a wrong time keeps the dialog open" 'ok 2024-03-09T08:30:00'

exit $fails
