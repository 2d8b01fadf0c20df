#!/bin/bash
# The web frame under Xvfb, clicked as a user clicks: a program link on a local page
# of a trusted folder runs its script; on another local page (an unpacked download)
# it runs only when the user says so; the same link on a page of an untrusted site, and a
# page that goes to one by script or by a meta refresh, run nothing; a download
# that the server names "../../x.gpx" lands as x.gpx in the private folder; a first
# page that cannot be shown closes the panel.
source "$(dirname "$0")/../../app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
export QTWEBENGINE_DISABLE_SANDBOX=1
# Chromium inside Qt WebEngine frees some objects by another type than it made them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY

www="$tmp/www"
mkdir -p "$www"
enlace() {
    printf '<html><head><title>%s</title></head><body style="margin:0">
<a href="%s" style="display:block;width:400px;height:200px;font-size:40px">%s</a></body></html>\n' "$1" "$2" "$1"
}
mkdir -p "$tmp/own"
enlace Trusted 'vmaq://ZarvoGPS.Exec(258);/' >"$tmp/own/trusted.html"
enlace Untrusted 'vmaq://ZarvoGPS.Exec(258);/' >"$www/untrusted.html"
enlace Unpacked 'vmaq://ZarvoGPS.Exec(258);/' >"$www/unpacked.html"
printf '<html><head><title>Moved</title><script>location="vmaq://ZarvoGPS.Exec(1);"</script></head></html>\n' \
    >"$tmp/script.html"
printf '<html><head><title>Refresh</title><meta http-equiv="refresh" content="0;url=vmaq://ZarvoGPS.Exec(2);"></head></html>\n' \
    >"$tmp/refresh.html"

# The server ends when its input closes (descriptor 4, closed at the end).
mkfifo "$tmp/fifo_in"
python3 -u "$(dirname "$0")/../Servidor_net_prueba.py" "$www" <"$tmp/fifo_in" >"$tmp/port" 2>/dev/null &
server_pid=$!
exec 4>"$tmp/fifo_in"
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
port=$(head -1 "$tmp/port")
base="http://127.0.0.1:$port"
enlace Download "$base/named?n=40&name=../../x.gpx&type=application/gpx%2Bxml" >"$www/download.html"
printf '[Internet]\nWeb_Trusted_Prefixes=%s/files/download\nLocal_Trusted_Folders=%s/own/\n' "$base" "$tmp" \
    >"$home/gps.ini"

web() { timeout 60 "$bin/zarvo-net" web "$@" 2>"$tmp/web.err"; }
falla() { echo "FAIL: $1"; fails=$((fails + 1)); }

out=$(web "file://$tmp/own/trusted.html" --click 50,50 --wait 2 --shot "$tmp/trusted.png")
grep -qx 'loaded ok' <<<"$out" || falla "trusted page did not load: $out $(cat "$tmp/web.err")"
grep -qx 'run ZarvoGPS.Exec(258);' <<<"$out" || falla "the clicked link on the trusted page ran nothing: $out"

# A local page outside the trusted folders: the click asks; Cancel runs nothing, Run
# runs the link.
for respuesta in Escape Return; do
    timeout 60 "$bin/zarvo-net" web "file://$www/unpacked.html" --click 50,50 --wait 8 >"$tmp/web.out" 2>"$tmp/web.err" &
    corre=$!
    # The question: a window beside the runner's own (titled zarvo-net).
    caja=""
    for _ in $(seq 300); do
        for v in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [ "$(xdotool getwindowname "$v" 2>/dev/null)" != zarvo-net ] && caja=$v
        done
        [ -n "$caja" ] && break
        sleep 0.1
    done
    [ -n "$caja" ] || falla "no question for the link of a local page ($respuesta)"
    [ -n "$caja" ] && [ $respuesta = Escape ] && captura root "$tmp/pregunta_local.png"
    [ -n "$caja" ] && xdotool windowfocus --sync "$caja" key $respuesta
    wait $corre
    out=$(cat "$tmp/web.out")
    case $respuesta in
    Escape) grep -q '^run' <<<"$out" && falla "the link of a local page ran after Cancel: $out" ;;
    Return) grep -qx 'run ZarvoGPS.Exec(258);' <<<"$out" || falla "the link of a local page did not run after Run: $out" ;;
    esac
done

out=$(web "$base/files/untrusted.html" --click 50,50 --wait 2)
grep -qx 'loaded ok' <<<"$out" || falla "untrusted page did not load: $out"
grep -q '^run' <<<"$out" && falla "the link of an untrusted page ran: $out"

for page in script refresh; do
    out=$(web "file://$tmp/$page.html" --wait 2)
    grep -q '^run' <<<"$out" && falla "$page: a navigation without a click ran: $out"
done

out=$(web "$base/files/download.html" --click 50,50 --wait 3 --shot "$tmp/download.png")
file=$(sed -n 's/^download //p' <<<"$out")
case "$file" in
*/zarvo-web-*/x.gpx) ;;
*) falla "the download did not land as x.gpx: $out" ;;
esac
[ -e "$tmp/x.gpx" ] && falla "the download left its folder"

# A first page that cannot be shown closes the panel.
out=$(web "http://127.0.0.1:1/none.html" --wait 1)
grep -q '^navigate-error 1 -\?[0-9]* http://127.0.0.1:1/none.html$' <<<"$out" && grep -q '^close$' <<<"$out" ||
    falla "a failed first page did not close the panel: $out"

[ -n "${ZARVO_SHOTS:-}" ] && cp "$tmp"/*.png "$ZARVO_SHOTS"/ 2>/dev/null
exec 4>&-
kill $server_pid 2>/dev/null
[ $fails -eq 0 ]
