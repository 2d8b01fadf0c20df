#!/bin/bash
# The map calibration wizard in a real window under Xvfb, on a 1000 x 800 image:
# three points clicked on the view with their positions typed in degrees, OK saves an
# IMP file whose pixel-to-position conversion gives the typed positions back within
# 1e-6 degrees at the clicked pixels.
source "$ZARVO_SOURCE_DIR/tests/app/mainwindow/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
/usr/bin/python3 -c "
from PIL import Image
im = Image.new('RGB', (1000, 800))
im.putdata([((x * 255) // 1000, (y * 255) // 800, 128 if (x // 100 + y // 100) % 2 else 40)
            for y in range(800) for x in range(1000)])
im.save('$tmp/scan.png')"
f=Frame_Calibrar_Inferior_x
# click-map, then latitude and longitude, both north and east, in decimal degrees.
punto() {
    echo "click-map:$2 select:$f$1/ComboBoxGGMMSS=0" \
        "type:$f$1/Frame_Coordenada_X_o_lat/EditGr2=$3 select:$f$1/Frame_Coordenada_X_o_lat/ComboBoxSigno=0" \
        "type:$f$1/Frame_Coordenada_Y_o_lon/EditGr2=$4 select:$f$1/Frame_Coordenada_Y_o_lon/ComboBoxSigno=0"
}
timeout 60 "$bin/zarvo-ui" drive TFrame_Calibrar_Inferior --open "$tmp/scan.png" --save "$tmp/scan.imp" next next \
    $(punto 1 250,60 41.55 2.16) next $(punto 2 500,100 41.548 2.17) next $(punto 3 300,300 41.54 2.165) ok \
    >"$tmp/out" 2>"$tmp/err"
grep -q "message: The calibration was saved in $tmp/scan.imp" "$tmp/out" || { echo "not saved:"; cat "$tmp/out" "$tmp/err"; fails=1; }
grep -q "^message:" <(grep -v "calibration was saved" "$tmp/out") && { echo "unexpected messages:"; cat "$tmp/out"; fails=1; }
# The clicked pixels as the wizard recorded them, converted back by the saved file.
awk '/^point [0-9]+:/ { print $3, $4 }' "$tmp/out" >"$tmp/pixels"
[ "$(wc -l <"$tmp/pixels")" = 3 ] || { echo "three points expected:"; cat "$tmp/out"; fails=1; }
"$bin/zarvo-map" px2ll "$tmp/scan.imp" <"$tmp/pixels" >"$tmp/lonlat"
paste -d' ' "$tmp/lonlat" <(printf '2.16 41.55\n2.17 41.548\n2.165 41.54\n') | awk '
    { if ((d = $1 - $3) < 0) d = -d; if ((e = $2 - $4) < 0) e = -e
      if (d > 1e-6 || e > 1e-6) { print "off: " $0; bad = 1 } }
    END { exit bad }' || fails=1
exit $fails
