# Sourced by the device window tests after Xvfb_comun.sh: a track download (1001) in
# the real program from PROTOCOL on the line PTY at BAUD, up to the box it gives way
# to. A box that does not come within 15 s fails the test; the box's picture is
# taken to $tmp/PICTURE.png.
descarga_hasta_caja() {
    local protocolo=$1 pty=$2 baudios=$3 imagen=$4 inicio tardado
    printf '[Com]\ntotal_puertos=1\nconfig0=1,0,0,%s,-1,-1,0,0.000000,%s,0,%s\n' "$baudios" "$protocolo" "$pty" \
        >>"$home/gps.ini"
    abre_principal || exit 1
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    inicio=$(date +%s)
    comanda_programa 1001
    caja=$(otra_ventana '^GPS communication$')
    tardado=$(($(date +%s) - inicio))
    if [ -z "$caja" ]; then
        falla "no box came after the download started"
    else
        sleep 0.5
        captura root "$tmp/$imagen.png"
        [ "$tardado" -le 15 ] || falla "the box came after $tardado s"
    fi
}
