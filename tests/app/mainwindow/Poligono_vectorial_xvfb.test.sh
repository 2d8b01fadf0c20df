#!/bin/bash
# Drawing a polygon on a new vector map in a real window under Xvfb: vector editing
# on (362), the map fitted to the view (106) and a new polygon (1605) through the
# automation socket, four clicks with xdotool. The view shows what zarvo-view events draws after the same gestures; undo
# (1901) takes the last point away and redo (1902) gives it back; the map saved on
# leaving, as a zone file, dumps as the file that zarvo-view events saves.
set -u
. "$(dirname "$0")/Xvfb_comun.sh"
prepara_home nuevo
ini_mapa_magenta
# No hover marks: the pointer's way over the map leaves nothing to compare.
sed -i 's/^\[Windows\]$/[Windows]\nVer_Hints_Mapa=0/' "$home/gps.ini"

# The new map: a frame around the area, made by the project.
printf 'ID,LAYER,KIND,NAME,WKT\n0,0,4,Frame,"LINESTRING (2.10 41.30, 2.20 41.30, 2.20 41.38, 2.10 41.38, 2.10 41.30)"\n' \
    >"$tmp/marco.csv"
"$bin/zarvo-vmap" tools "$tmp/marco.csv" "$tmp/nuevo.mpv" order >/dev/null || { echo "FAIL: no map made"; exit 1; }
cp "$tmp/nuevo.mpv" "$tmp/eventos.mpv"

falla() { echo "FAIL: $*"; fails=1; }
compara() { /usr/bin/python3 "$(dirname "$0")/Compara_gestos.py" "$1" "$bin" "$2" "$tmp/eventos.mpv" "$tmp" 2>&1; }
parecido() { echo "$1" | awk -v m="$2" '$1 == "map" && $7 >= m { ok = 1 } END { exit !ok }'; }
# Prints the comparison of the window's picture (into the file) with the script's
# once it reaches 99 % equal pixels, or the last one after the tries.
espera_igual() {
    local r=""
    for _ in $(seq "$3"); do
        sleep 0.3
        captura "$w" "$1" || continue
        r=$(compara "$1" "$2")
        parecido "$r" 0.99 && break
    done
    echo "$r"
}
# Editing on shows the editing bar, which takes room from the map: the map is
# fitted to the view again.
printf 'cmd 362\ncmd 106\n' >"$tmp/inicio.txt"

if abre_principal "$tmp/nuevo.mpv"; then
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    comanda_programa 362
    # The fit waits for the bar's room to be taken.
    sleep 2
    comanda_programa 106
    inicio=$(espera_igual "$tmp/inicio.png" "$tmp/inicio.txt" 40)
    if ! parecido "$inicio" 0.99; then
        falla "the map at start differs: $inicio"
    else
        read -r x0 y0 ancho alto <<<"$(echo "$inicio" | awk '{ print $2, $3, $4, $5 }')"
        cx=$((ancho / 2)) cy=$((alto / 2))
        {
            cat "$tmp/inicio.txt"
            echo "cmd 1605"
            for p in "-100 -80" "100 -80" "100 80" "-100 80"; do
                read -r dx dy <<<"$p"
                echo "press $((cx + dx)) $((cy + dy))"
                echo "release $((cx + dx)) $((cy + dy))"
            done
        } >"$tmp/gestos.txt"
        comanda_programa 1605
        xdotool windowfocus --sync "$w" 2>/dev/null
        for p in "-100 -80" "100 -80" "100 80" "-100 80"; do
            read -r dx dy <<<"$p"
            xdotool mousemove --window "$w" $((x0 + cx + dx)) $((y0 + cy + dy)) && sleep 0.2 && xdotool click 1
            sleep 0.3
        done
        # The pointer leaves the map, so that no hover mark differs.
        xdotool mousemove --window "$w" 2 2
        dibujo=$(espera_igual "$tmp/dibujo.png" "$tmp/gestos.txt" 20)
        cp "$tmp/events.png" "$tmp/dibujo_events.png"
        echo "drawn: $dibujo"
        parecido "$dibujo" 0.99 || falla "the drawn polygon differs from zarvo-view events: $dibujo"
        comanda_programa 1901
        sleep 1
        captura "$w" "$tmp/deshecho.png"
        comanda_programa 1902
        sleep 1
        captura "$w" "$tmp/rehecho.png"
        rehecho=$(compara "$tmp/rehecho.png" "$tmp/gestos.txt")
        echo "redone: $rehecho"
        parecido "$rehecho" 0.99 || falla "undo then redo left another polygon: $rehecho"
        deshecho=$(compara "$tmp/deshecho.png" "$tmp/gestos.txt")
        parecido "$deshecho" 0.999 && falla "undo changed nothing: $deshecho"
        if [ -n "${ZARVO_SCREENSHOT:-}" ]; then
            cp "$tmp/dibujo.png" "$ZARVO_SCREENSHOT"
            cp "$tmp/deshecho.png" "${ZARVO_SCREENSHOT%.png}_undo.png"
            cp "$tmp/rehecho.png" "${ZARVO_SCREENSHOT%.png}_redo.png"
            cp "$tmp/dibujo_events.png" "${ZARVO_SCREENSHOT%.png}_events.png"
        fi
        # Leaving with Yes in the save-changes dialog writes the map into its file.
        sale_guardando || falla "no save-changes dialog on leaving"
        "$bin/zarvo-view" events "$tmp/gestos.txt" --size "${ancho}x${alto}" "$tmp/eventos.mpv" \
            --save "$tmp/eventos.zna" >"$tmp/eventos.out" 2>&1 || falla "zarvo-view events: $(cat "$tmp/eventos.out")"
        grep -q '^edit polylines 2 current 1 vertex 3$' "$tmp/eventos.out" ||
            falla "zarvo-view events edits otherwise: $(grep edit "$tmp/eventos.out")"
        "$bin/zarvo-vmap" convert "$tmp/nuevo.mpv" "$tmp/ventana.zna" >/dev/null 2>&1 || falla "the saved map does not read"
        "$bin/zarvo-vmap" dump "$tmp/ventana.zna" >"$tmp/ventana.txt" 2>&1
        "$bin/zarvo-vmap" dump "$tmp/eventos.zna" >"$tmp/eventos.txt" 2>&1
        grep -q POLYGON "$tmp/ventana.txt" || falla "the saved map holds no polygon: $(cat "$tmp/ventana.txt")"
        # The same polylines, their points within a pixel of the view: the window's
        # map centre and the runner's differ by a fraction of a pixel.
        mpp=$(awk '$1 == "mpp" { print $2 }' "$tmp/eventos.out")
        /usr/bin/python3 - "$tmp/ventana.txt" "$tmp/eventos.txt" "$mpp" <<'FIN' || falla "the saved map differs from zarvo-view events"
import math, re, sys
a, b = (open(f).read().splitlines() for f in sys.argv[1:3])
tol = float(sys.argv[3]) / 111195 / math.cos(math.radians(41.34))
def partes(l):
    c = l.split("\t")
    return c[:4], [float(x) for x in re.findall(r"-?\d+\.\d+", c[4])]
ok = len(a) == len(b)
for x, y in zip(a, b):
    (ca, pa), (cb, pb) = partes(x), partes(y)
    ok = ok and ca == cb and len(pa) == len(pb) and all(abs(p - q) <= tol for p, q in zip(pa, pb))
print("\n".join(a + ["--"] + b) if not ok else "saved map as zarvo-view events within %.6f degrees" % tol)
sys.exit(0 if ok else 1)
FIN
    fi
fi
kill "$programa" 2>/dev/null
wait "$programa" 2>/dev/null
exit $fails
