#!/bin/bash
# A video of the 3-D view in the real program under Xvfb with tri.igc: a key bound
# to command 1323 in the 3-D key list asks for the file, the size and the codec and
# starts the recording, the view held at the chosen 720 x 576; mouse drags repaint
# the view, each repaint a frame; the key again stops it. ffprobe reads an MJPEG AVI
# of that size with a frame for each drag at least, and ffmpeg decodes it without an
# error.
set -u
. "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
command -v ffprobe >/dev/null && command -v ffmpeg >/dev/null || { echo "ffmpeg missing"; exit 77; }
prepara_home nuevo
ini_sin_preguntas
printf '[3D]\nModo_Render_3D=3\nOcean_Color=16763040\n[3Dlights]\nluces_activadas=0\n' >>"$home/gps.ini"
# The 3-D key list of the user: F7 (118) runs command 1323.
printf 'version 6 program 0 items 1\n1323 118 0 0\t\t\t\n' >"$tmp/keys3D.txt"
/usr/bin/python3 "$(dirname "$0")/../../../scripts/gen_zvd.py" 1.0 "$tmp" "$tmp/keys3D.txt" >/dev/null &&
    cp "$tmp/keys3D.zvd" "$home/keys3DL.zvo" || { echo "FAIL: no key list"; exit 1; }

# Answers the next box titled "ZarvoGPS" (the questions; the main window has that
# title too) with the keys and waits for it to close; false when none came.
cuenta_cajas() {
    xdotool search --onlyvisible --name '^ZarvoGPS$' 2>/dev/null | wc -l
}
responde() {
    local v
    for _ in $(seq 300); do [ "$(cuenta_cajas)" -gt "$base" ] && break; sleep 0.1; done
    v=$(xdotool search --onlyvisible --name '^ZarvoGPS$' 2>/dev/null | sort -n | tail -1)
    [ "$(cuenta_cajas)" -gt "$base" ] || return 1
    xdotool windowfocus --sync "$v" sleep 0.3 key "$@"
    for _ in $(seq 100); do [ "$(cuenta_cajas)" -le "$base" ] && return 0; sleep 0.1; done
    return 1
}

abre_principal "$ZARVO_TESTDATA/flights/tri.igc" || exit 1
for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
comanda_programa 112
sleep 3
captura root "$tmp/abierta.png"
read -r ancho alto x y <<<"$(/usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
caja = Image.frombytes("L", im.size, bytes(255 if p == (159, 199, 254) else 0 for p in im.getdata())).getbbox()
print(caja[2] - caja[0], caja[3] - caja[1], caja[0], caja[1]) if caja else sys.exit(1)' "$tmp/abierta.png")" ||
    { echo "FAIL: command 112 shows no 3-D view"; exit 1; }
px=$((x + ancho / 2)) py=$((y + alto / 2))
xdotool mousemove $px $py click 1 sleep 0.5
video="$tmp/vuelo.avi"
base=$(cuenta_cajas)
xdotool key F7
if enfoca '^Save the video as'; then
    xdotool key alt+n ctrl+a && xdotool type --delay 20 "$video" && xdotool key Return
    for _ in $(seq 100); do xdotool search --onlyvisible --name '^Save the video as' >/dev/null 2>&1 || break; sleep 0.1; done
    # The size (720 x 576, the first choice) and the codec (MJPEG, the first).
    responde alt+o || { echo "FAIL: no size question"; fails=1; }
    for _ in $(seq 300); do [ "$(cuenta_cajas)" -gt "$base" ] && break; sleep 0.1; done
    sleep 0.5
    captura root "$tmp/codec.png"
    responde alt+o || { echo "FAIL: no codec question"; fails=1; }
    # Each drag step repaints the view: one frame each.
    for i in $(seq 10); do
        xdotool mousemove $px $py mousedown 1 sleep 0.1 mousemove $((px + 20)) $((py - 10)) sleep 0.1 mouseup 1 sleep 0.2
    done
    captura root "$tmp/grabando.png"
    xdotool mousemove $px $py click 1 sleep 0.3 key F7
    # "Open it now?": no.
    responde Escape || { echo "FAIL: no question after the recording"; fails=1; }
    sleep 0.5
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/grabando.png" "$ZARVO_SCREENSHOT" && cp "$tmp/codec.png" "$ZARVO_SCREENSHOT.codec.png"
    for _ in $(seq 50); do [ -s "$video" ] && break; sleep 0.1; done
    if [ -s "$video" ]; then
        read -r codec w h n <<<"$(ffprobe -v error -count_frames -select_streams v:0 -show_entries \
            stream=codec_name,width,height,nb_read_frames -of csv=p=0 "$video" | tr ',' ' ')"
        echo "video: $codec ${w}x$h, $n frames"
        [ "$codec" = mjpeg ] || { echo "FAIL: codec $codec"; fails=1; }
        [ "${n:-0}" -ge 10 ] || { echo "FAIL: $n frames for ten drags"; fails=1; }
        [ "${w}x$h" = 720x576 ] || { echo "FAIL: video ${w}x$h, not the chosen 720x576"; fails=1; }
        err=$(ffmpeg -v error -i "$video" -f null - 2>&1)
        [ -z "$err" ] || { echo "FAIL: ffmpeg: $err"; fails=1; }
    else
        echo "FAIL: no video written: $(ls "$tmp")"; fails=1
    fi
else
    fails=1
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
