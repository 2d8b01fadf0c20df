#!/bin/bash
# Files written by two builds compared byte for byte: every track of the shared test
# data and a generated 200,000-point flight (as GPX, and as the own format with
# logger sensor values on some points) written as TRK, IGC, GPX and PLT by
# "zarvo-track convert"; the waypoint files as WPT and GPX by "zarvo-wpt convert";
# the GPX files opened into the view and saved as a session, and rendered, by
# zarvo-view (the pictures compared by their pixels). A GPX file's time of writing
# and the random colour zarvo-track gives a track read without one are left out.
# Build the commit to compare with into one tree, this one into another.
# Usage: bench/compara_formatos.sh BUILD_BEFORE BUILD_AFTER (Release builds are faster).
set -uo pipefail
antes="${1:?usage: compara_formatos.sh BUILD_BEFORE BUILD_AFTER}/bin"
despues="${2:?usage: compara_formatos.sh BUILD_BEFORE BUILD_AFTER}/bin"
datos="$(cd "$(dirname "$0")/../.." && pwd)/shared/testdata"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work/home"
mkdir -p "$ZARVOGPS_HOME" "$work/entrada"

"$despues/bench_document" --write-gpx "$work/entrada/vuelo_200000.gpx" > /dev/null
"$antes/zarvo-track" convert "$work/entrada/vuelo_200000.gpx" "$work/vuelo.trk"
# Temperature, heart rate and RPM on every seventh point (words 14, 18 and 19).
awk '/^T / && NR % 7 == 0 { $14 = 21.5; $18 = 120; $19 = 3000.5 } { print }' "$work/vuelo.trk" \
    > "$work/entrada/sensores_200000.trk"

iguales=0
distintos=0
# Pictures are compared by their pixels: the PNG writer may pack the same ones
# otherwise.
mismos_pixeles() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Runs a command with each build, OUT standing for the file it writes; compares the
# exit status, the printed text and the file.
compara() {
    local nombre="$1" sufijo="$2"
    shift 2
    local lado
    for lado in antes despues; do
        local bin=$antes
        [ "$lado" = despues ] && bin=$despues
        mkdir -p "$work/$lado"
        # The same name for both builds: printed texts may name it.
        local salida="$work/salida$sufijo"
        rm -f "$salida"
        local orden=("${@//OUT/$salida}")
        "$bin/${orden[0]}" "${orden[@]:1}" > "$work/$lado/$nombre.txt" 2>&1
        echo "exit $?" >> "$work/$lado/$nombre.txt"
        rm -f "$work/$lado/$nombre$sufijo"
        # A GPX file's metadata carry the time it was written, and zarvo-track, which
        # has no colour table, gives a track read without colour a random one: left out.
        [ -e "$salida" ] && [ "$sufijo" = .gpx ] && sed -i '0,/<time>/{/<time>/d}' "$salida"
        [ -e "$salida" ] && [ "$sufijo" = .trk ] && sed -i -E 's/^C  [0-9]+,[0-9]+,[0-9]+,/C  r,g,b,/; s/^t [0-9]+\|/t c|/' "$salida"
        [ -e "$salida" ] && [ "$sufijo" = .igc ] && sed -i -E 's/^LXQM     COLOR:[0-9]+/LXQM     COLOR:c/' "$salida"
        [ -e "$salida" ] && [ "$sufijo" = .plt ] && sed -i -E '5s/^0,2,[0-9]+,/0,2,c,/' "$salida"
        [ -e "$salida" ] && mv "$salida" "$work/$lado/$nombre$sufijo"
    done
    local a="$work/antes/$nombre$sufijo" d="$work/despues/$nombre$sufijo"
    if cmp -s "$work/antes/$nombre.txt" "$work/despues/$nombre.txt" &&
        { [ ! -e "$a" ] && [ ! -e "$d" ] || cmp -s "$a" "$d" ||
            { [ "$sufijo" = .png ] && [ -e "$a" ] && [ -e "$d" ] && mismos_pixeles "$a" "$d"; }; }; then
        iguales=$((iguales + 1))
    else
        distintos=$((distintos + 1))
        echo "DIFFERS: $nombre$sufijo (${*})"
    fi
}

tracks=("$work"/entrada/* "$datos"/flights/*.igc "$datos"/gpsbabel/*.igc "$datos"/gpsbabel/*.plt
    "$datos"/gpsbabel/*.gpx "$datos"/gpsbabel/*.nmea "$datos"/gpsbabel/*.log)
for f in "${tracks[@]}"; do
    base=$(basename "$f")
    for formato in trk igc gpx plt; do
        compara "track-$base" ".$formato" zarvo-track convert "$f" OUT
    done
done
for f in "$datos"/gpsbabel/*.wpt "$datos"/gpsbabel/*.gpx "$datos"/gpsbabel/*.loc; do
    base=$(basename "$f")
    for formato in wpt gpx; do
        compara "wpt-$base" ".$formato" zarvo-wpt convert "$f" OUT
    done
done
for f in "$work"/entrada/*.gpx "$datos"/gpsbabel/*.gpx; do
    base=$(basename "$f")
    compara "session-$base" ".gpx" zarvo-view session-save "$f" OUT
    compara "render-$base" ".png" zarvo-view render --size 1920x1080 "$f" OUT
done
echo "$iguales passed, $distintos failed"
[ "$distintos" -eq 0 ]
