#!/bin/bash
# Pictures of the built-in 3-D models and of a 3DS cube (turned, with its pitch
# held at 60 degrees) drawn by zarvo-3d model-render on llvmpipe, against the goldens
# of tests/data/view3d/models (ImageMagick's compare, absolute error with 2 % fuzz).
set -u
bin="$1"
command -v compare >/dev/null || { echo "ImageMagick missing"; exit 77; }
datos="$ZARVO_SOURCE_DIR/tests/data/view3d/models"
modelos="$bin/../data/symbols/3D"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0

compara() {
    local nombre="$1" ae
    ae=$(compare -metric AE -fuzz 2% "$datos/$nombre" "$tmp/$nombre" null: 2>&1)
    if ! [[ "$ae" =~ ^[0-9]+$ ]] || [ "$ae" -gt 40 ]; then
        echo "FAIL: $nombre differs from its golden in $ae pixels"; fails=1
    fi
}

for m in parapente waypoint helicoptero box brujula; do
    "$bin/zarvo-3d" model-render --size 240x180 --heading 30 "$modelos/$m.3di" "$tmp/$m.png" ||
        { echo "FAIL: model-render $m"; fails=1; continue; }
    compara "$m.png"
done
"$bin/zarvo-3d" model-render --size 240x180 --pitch -80 --roll 40 --scale 0.7 "$datos/cube.3ds" "$tmp/cube_3ds.png" ||
    { echo "FAIL: model-render cube.3ds"; fails=1; }
compara cube_3ds.png
exit $fails
