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

# The map area of the picture holds more than the background.
dibujado() {
    local n
    n=$(colores_mapa "$1")
    [ "${n:-0}" -gt 1 ]
}

# Pixels of the map area in the red of the low airspaces' fill (at half opacity).
rojos() {
    convert "$1" -crop 840x585+30+88 +repage -fx 'r>0.9 && g<0.7 && b<0.7 ? 1 : 0' -format '%[fx:mean*w*h]' info:
}

con_relleno_rojo() {
    awk -v r="$(rojos "$1")" 'BEGIN { exit !(r > 20) }'
}

# Takes pictures of the screen until the check passes on one (30 s at most); the
# last one stays in the file.
captura_hasta() {
    local foto="$1" prueba="$2"
    for _ in $(seq 30); do
        captura root "$foto" && "$prueba" "$foto" && return 0
        sleep 1
    done
    return 1
}

# Starts the program, asks for the command that opens a file dialog, types the file
# there and takes pictures of the screen until the check passes; false when no
# dialog came.
abre_con_dialogo() {
    local comanda="$1" fichero="$2" foto="$3" prueba="$4" bien=0
    abre_principal || return 1
    pide_comanda_dialogo "$comanda"
    if enfoca '.'; then
        sleep 1
        xdotool type --delay 20 "$fichero" && xdotool key Return
        captura_hasta "$foto" "$prueba" || { echo "FAIL: $prueba does not hold for $fichero"; bien=1; }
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

if abre_con_dialogo 301 "$tmp/alpes.txt" "$tmp/openair.png" con_relleno_rojo; then
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/openair.png" "$ZARVO_SCREENSHOT"
    dibujado "$tmp/openair.png" || { echo "FAIL: the airspaces are not drawn"; fails=1; }
else
    fails=1
fi
cierra_programa

if abre_principal "$ZARVO_SOURCE_DIR/fuzz/corpus/fuzz_gml/lineas.gml"; then
    captura_hasta "$tmp/gml.png" dibujado || { echo "FAIL: the GML map is not drawn"; fails=1; }
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/gml.png" "$ZARVO_SCREENSHOT.gml.png"
fi
cierra_programa
"$bin/zarvo-vmap" convert "$tmp/alpes.txt" "$tmp/alpes.zna" || { echo "FAIL: no zone file"; fails=1; }
if abre_con_dialogo 554 "$tmp/alpes.zna" "$tmp/zona.png" dibujado; then
    [ -n "${ZARVO_SCREENSHOT:-}" ] && cp "$tmp/zona.png" "$ZARVO_SCREENSHOT.zna.png"
else
    fails=1
fi
cierra_programa
exit $fails
