#!/bin/bash
# Vector maps of text formats in a real window under Xvfb: an OpenAir airspace file
# chosen in the map dialog (its name typed there) and a GML feature collection given
# on the command line are drawn as maps; the map area then holds more than the
# background, and the airspaces' layer of low airspaces shows its red fill. The
# airspaces saved as a zone file open from the data file dialog as a map too.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_sin_preguntas
datos="$(dirname "$0")/../../maps/vector/datos"

# The airspaces of the Alps only, so that the view fits them.
sed '/^AC B/,$d' "$datos/espacios.txt" >"$tmp/alpes.txt"

colores_mapa() {
    convert "$1" -crop 840x585+30+88 +repage -format %k info:
}

# Starts the program, asks for the command that opens a file dialog, types the file
# there and takes the picture of the screen; false when no dialog came.
abre_con_dialogo() {
    local comanda="$1" fichero="$2" foto="$3" bien=0
    abre_principal || return 1
    pide_comanda_dialogo "$comanda"
    if enfoca '.'; then
        sleep 1
        xdotool type --delay 20 "$fichero" && xdotool key Return
        sleep 4
        captura root "$foto"
    else
        bien=1
    fi
    wait "$peticion"
    return $bien
}

cierra_programa() {
    kill "$programa" 2>/dev/null
    wait "$programa" 2>/dev/null
}

if abre_con_dialogo 301 "$tmp/alpes.txt" "$tmp/openair.png"; then
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/openair.png" "$ZARVO_SCREENSHOT"
    n=$(colores_mapa "$tmp/openair.png")
    [ "${n:-0}" -gt 1 ] || { echo "FAIL: the airspaces are not drawn ($n colours)"; fails=1; }
    # The low class D airspace lies on the layer filled red at half opacity.
    rojos=$(convert "$tmp/openair.png" -crop 840x585+30+88 +repage -fx 'r>0.9 && g<0.7 && b<0.7 ? 1 : 0' \
        -format '%[fx:mean*w*h]' info:)
    awk -v r="$rojos" 'BEGIN { exit !(r > 20) }' || { echo "FAIL: no red fill ($rojos pixels)"; fails=1; }
else
    fails=1
fi
cierra_programa

if abre_principal "$ZARVO_SOURCE_DIR/fuzz/corpus/fuzz_gml/lineas.gml"; then
    sleep 3
    captura root "$tmp/gml.png"
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/gml.png" "$ZARVO_SCREENSHOT.gml.png"
    n=$(colores_mapa "$tmp/gml.png")
    [ "${n:-0}" -gt 1 ] || { echo "FAIL: the GML map is not drawn"; fails=1; }
fi
cierra_programa
"$bin/zarvo-vmap" convert "$tmp/alpes.txt" "$tmp/alpes.zna" || { echo "FAIL: no zone file"; fails=1; }
if abre_con_dialogo 554 "$tmp/alpes.zna" "$tmp/zona.png"; then
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/zona.png" "$ZARVO_SCREENSHOT.zna.png"
    n=$(colores_mapa "$tmp/zona.png")
    [ "${n:-0}" -gt 1 ] || { echo "FAIL: the zone file is not drawn"; fails=1; }
else
    fails=1
fi
cierra_programa
exit $fails
