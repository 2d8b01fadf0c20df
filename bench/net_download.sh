#!/bin/bash
# The download window's transfer (zarvo-net get, the whole process) beside curl -o,
# in the same run, taking turns (peers.py pair): one 200 MB file from python3's
# http.server on 127.0.0.1. Usage: bench/net_download.sh BUILD_DIR (a Release build
# is the one to time).
set -euo pipefail
bin="${1:?usage: net_download.sh BUILD_DIR}/bin"
tmp=$(mktemp -d)
trap 'kill $server 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir "$tmp/www"
head -c 200000000 /dev/urandom >"$tmp/www/big.bin"
python3 -u -m http.server --bind 127.0.0.1 --directory "$tmp/www" 0 >"$tmp/server.log" 2>/dev/null &
server=$!
for _ in $(seq 50); do grep -q ' port ' "$tmp/server.log" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$tmp/server.log" | head -1)
url="http://127.0.0.1:$port/big.bin"
unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY
export QT_QPA_PLATFORM=offscreen ZARVOGPS_HOME="$tmp/home"
mkdir -p "$ZARVOGPS_HOME"

"$bin/zarvo-net" get "$url" "$tmp/z.bin" >/dev/null
curl -s -o "$tmp/c.bin" "$url"
cmp "$tmp/z.bin" "$tmp/www/big.bin" && cmp "$tmp/c.bin" "$tmp/www/big.bin" && echo "both files are the 200 MB served"

ours="$bin/zarvo-net get $url $tmp/z.bin"
peer="curl -s -o $tmp/c.bin $url"
echo "ours: $ours"
echo "peer: $peer"
/usr/bin/python3 "$(dirname "$0")/peers.py" pair "$ours" "$peer" --runs 3
