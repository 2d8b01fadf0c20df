#!/bin/bash
# Photos against their peers in the same run, whole processes taking turns:
#  - reduced images of a folder of 300 12-megapixel JPEGs without thumbnails:
#    "zarvo-photo group" (each photo opened, its EXIF read and its 120-pixel-high
#    image decoded at a reduced scale) against ImageMagick's
#    "convert -define jpeg:size=240x240 IN -thumbnail x120 OUT" for each file;
#  - 1000 EXIF reads: "zarvo-photo exif" of 1000 tagged photos against
#    "exiftool -fast" of the same files.
# Usage: bench/bench_photos.sh BUILD_DIR (a Release build).
set -euo pipefail
bin="${1:?usage: bench_photos.sh BUILD_DIR}/bin"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$work/home" "$work/big" "$work/small" "$work/out"

/usr/bin/python3 - "$work" <<'PY'
import random, sys
from PIL import Image, ImageDraw
work = sys.argv[1]
rng = random.Random(12)
img = Image.linear_gradient("L").resize((4000, 3000)).convert("RGB")
d = ImageDraw.Draw(img)
for _ in range(40):
    x, y = rng.randrange(4000), rng.randrange(3000)
    d.rectangle([x, y, x + rng.randrange(50, 800), y + rng.randrange(50, 600)],
                fill=(rng.randrange(256), rng.randrange(256), rng.randrange(256)))
img.save(f"{work}/big/p000.jpg", quality=85)
Image.new("RGB", (64, 48), (90, 140, 30)).save(f"{work}/small/base.jpg")
PY
exiftool -q -overwrite_original -DateTimeOriginal='2024:05:06 10:11:12' -Make=Bench -GPSLatitude=41.4 \
    -GPSLatitudeRef=N -GPSLongitude=2.1 -GPSLongitudeRef=E "$work/small/base.jpg"
# The same picture under 300 names: each is decoded as a file of its own.
for k in $(seq -w 1 299); do cp "$work/big/p000.jpg" "$work/big/p$k.jpg"; done
for k in $(seq -w 1 1000); do cp "$work/small/base.jpg" "$work/small/s$k.jpg"; done
rm "$work/small/base.jpg"

echo "reduced images of 300 12-megapixel JPEGs (A zarvo-photo group, B convert per file):"
/usr/bin/python3 "$here/peers.py" pair "'$bin/zarvo-photo' group '$work/big' >/dev/null" \
    "for f in '$work'/big/*.jpg; do convert -define jpeg:size=240x240 \"\$f\" -thumbnail x120 '$work'/out/\$(basename \"\$f\"); done" \
    --runs 3
echo "1000 EXIF reads (A zarvo-photo exif, B exiftool -fast):"
/usr/bin/python3 "$here/peers.py" pair "'$bin/zarvo-photo' exif '$work'/small/*.jpg >/dev/null" \
    "exiftool -fast -q '$work'/small/*.jpg >/dev/null" --runs 5
