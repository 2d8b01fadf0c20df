#!/bin/bash
# The pictures of the 3-D view on llvmpipe against the goldens of tests/data/view3d
# (ImageMagick's compare, absolute error with 2 % fuzz): the primitives (strips, a
# cone, a sphere, a ring, fog, a padded texture, 3-D texts) and a frame of the view
# over tri.igc from a given camera once its terrain has settled (its track line,
# whose colour the track takes at random, is left out: Track_pixeles.test.py checks
# it).
set -u
bin="$1"
command -v compare >/dev/null || { echo "ImageMagick missing"; exit 77; }
datos="$ZARVO_SOURCE_DIR/tests/data/view3d"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0

compara() {
    local nombre="$1" limite="$2" ae
    ae=$(compare -metric AE -fuzz 2% "$datos/$nombre" "$tmp/$nombre" null: 2>&1)
    if ! [[ "$ae" =~ ^[0-9]+$ ]] || [ "$ae" -gt "$limite" ]; then
        echo "FAIL: $nombre differs from its golden in $ae pixels"; fails=1
    fi
}

"$bin/zarvo-3d" primitives "$tmp/primitives.png" >"$tmp/out" ||
    { echo "FAIL: primitives"; fails=1; }
grep -q '^texture side 512 scale 1.000000$' "$tmp/out" || { echo "FAIL: padded texture: $(cat "$tmp/out")"; fails=1; }
compara primitives.png 40
"$bin/zarvo-3d" render --wait --size 400x300 --camera 5.87,45.30,3000,200,30 --set 3D/See_3d_Tracks=0 "$ZARVO_TESTDATA/flights/tri.igc" \
    "$tmp/render_tri.png" >"$tmp/out" || { echo "FAIL: render"; fails=1; }
grep -q '^fovy 60.0000$' "$tmp/out" || { echo "FAIL: fovy: $(cat "$tmp/out")"; fails=1; }
grep -q '^frame [0-9]*$' "$tmp/out" || { echo "FAIL: frame time: $(cat "$tmp/out")"; fails=1; }
compara render_tri.png 40
# A size the runner refuses.
if "$bin/zarvo-3d" render --size 0x10 "$tmp/x.png" 2>/dev/null; then echo "FAIL: --size 0x10 accepted"; fails=1; fi
exit $fails
