#!/bin/bash
# The clipboard between processes on an X server: the formats a copy offers (the
# TARGETS list that xclip reads), the GPX_WPTS and GPX_TRKS bytes read by gpsbabel, and the
# element that a second process pastes.
. "$ZARVO_SOURCE_DIR/tests/app/mainwindow/Xvfb_comun.sh"
command -v xclip >/dev/null && command -v gpsbabel >/dev/null || { echo "xclip or gpsbabel missing"; exit 77; }
prepara_home nuevo
# Clipboard processes draw nothing: without the GLX integration Qt loads no GL driver,
# whose module is unloaded before the leak check and reported as leaking.
export QT_XCB_GL_INTEGRATION=none
wpt="$ZARVO_TESTDATA/gpsbabel/ozi.wpt"
falla() { echo "FAIL: $*"; fails=1; }

timeout 60 "$bin/zarvo-exchange" clip-copy "$wpt" --hold 40 >"$tmp/copy" 2>"$tmp/copy.err" &
copia=$!
for _ in $(seq 200); do [ -s "$tmp/copy" ] && break; sleep 0.1; done
grep -qx "bits 31 file text own gpx data" "$tmp/copy" || falla "copy: $(cat "$tmp/copy" "$tmp/copy.err")"

targets=$(timeout 10 xclip -o -selection clipboard -t TARGETS)
for t in "ZarvoGPS Clipboard Data Format" GPX_WPTS text/uri-list text/plain; do
    grep -qx "$t" <<<"$targets" || falla "TARGETS lacks $t: $targets"
done

# gpsbabel reads the GPX block as the waypoints it reads from the file itself (within
# the step of the 32-bit floats that hold the program's positions, 7.6e-6 below 128).
timeout 10 xclip -o -selection clipboard -t GPX_WPTS >"$tmp/w.gpx"
gpsbabel -i gpx -f "$tmp/w.gpx" -o unicsv -F "$tmp/clip.csv" || falla "gpsbabel refused the GPX block"
gpsbabel -i ozi -f "$wpt" -o unicsv -F "$tmp/file.csv"
cut -d, -f2,3 "$tmp/clip.csv" >"$tmp/clip.pos"
cut -d, -f2,3 "$tmp/file.csv" >"$tmp/file.pos"
[ "$(wc -l <"$tmp/clip.pos")" = 10 ] || falla "gpsbabel read $(($(wc -l <"$tmp/clip.pos") - 1)) waypoints"
paste -d, "$tmp/clip.pos" "$tmp/file.pos" | awk -F, 'NR > 1 {
    d = ($1 - $3) ^ 2 > ($2 - $4) ^ 2 ? $1 - $3 : $2 - $4
    if (d > 5e-6 || d < -5e-6) { print "waypoint " NR - 1 ": " $0; bad = 1 } } END { exit bad }' ||
    falla "positions differ"

# A second process pastes an equal element, new so that saving asks for a name.
timeout 30 "$bin/zarvo-exchange" clip-paste >"$tmp/paste" 2>&1
grep -qx "element wpts ozi.wpt 9 new=1" "$tmp/paste" || falla "paste: $(cat "$tmp/paste")"

kill "$copia" 2>/dev/null
wait "$copia" 2>/dev/null

# A track offers GPX_TRKS: gpsbabel reads from it the fixes it reads from the log.
igc="$ZARVO_TESTDATA/flights/tri.igc"
timeout 60 "$bin/zarvo-exchange" clip-copy "$igc" --hold 40 >"$tmp/copy_t" 2>"$tmp/copy_t.err" &
copia=$!
for _ in $(seq 200); do [ -s "$tmp/copy_t" ] && break; sleep 0.1; done
targets=$(timeout 10 xclip -o -selection clipboard -t TARGETS)
grep -qx GPX_TRKS <<<"$targets" || falla "TARGETS lacks GPX_TRKS for a track: $targets $(cat "$tmp/copy_t.err")"
timeout 10 xclip -o -selection clipboard -t GPX_TRKS >"$tmp/t.gpx"
nuestros=$(gpsbabel -t -i gpx -f "$tmp/t.gpx" -o unicsv -F - 2>&1 | tail -n +2 | wc -l)
# gpsbabel makes two tracks of the log: the GNSS one and the pressure one.
suyos=$(gpsbabel -t -i igc -f "$igc" -x track,name=GNSSALTTRK -o unicsv -F - | tail -n +2 | wc -l)
[ "$nuestros" -gt 0 ] && [ "$nuestros" = "$suyos" ] || falla "GPX_TRKS holds $nuestros fixes, the log $suyos"
kill "$copia" 2>/dev/null
wait "$copia" 2>/dev/null
exit $fails
