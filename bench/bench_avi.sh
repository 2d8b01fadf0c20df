#!/bin/bash
# The AVI writer against FFmpeg in the same run, whole processes taking turns:
# 1000 frames of 1280 x 720 written as MJPEG by "zarvo-photo avi-write" against
# "ffmpeg -framerate 15 -i f%04d.png -c:v mjpeg" of the same PNG files.
# Usage: bench/bench_avi.sh BUILD_DIR (a Release build).
set -euo pipefail
bin="${1:?usage: bench_avi.sh BUILD_DIR}/bin"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$work/home" "$work/f"
ffmpeg -v error -f lavfi -i testsrc=size=1280x720:rate=15 -frames:v 1000 "$work/f/f%04d.png"
echo "1000 frames of 1280x720 as MJPEG (A zarvo-photo avi-write, B ffmpeg):"
/usr/bin/python3 "$here/peers.py" pair "'$bin/zarvo-photo' avi-write '$work/a.avi' --fps 15 '$work'/f/f*.png >/dev/null" \
    "ffmpeg -v error -y -framerate 15 -i '$work/f/f%04d.png' -c:v mjpeg '$work/b.avi'" --runs 3
ls -l "$work/a.avi" "$work/b.avi" | awk '{print $5, $NF}'
