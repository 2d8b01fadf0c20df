# Shared by the graph frame tests under Xvfb: the program with tri.igc open and the
# graph frame docked (X by time), and a pixel count of the screenshots.
source "$ZARVO_SOURCE_DIR/tests/app/mainwindow/Xvfb_comun.sh"

# How many pixels of the colour (r,g,b, each within 40) lie in the box x0,y0,x1,y1.
cuenta() {
    /usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
x0, y0, x1, y1 = (int(v) for v in sys.argv[2].split(","))
r, g, b = (int(v) for v in sys.argv[3].split(","))
n = 0
for y in range(y0, y1):
    for x in range(x0, x1):
        p = im.getpixel((x, y))
        n += abs(p[0] - r) <= 40 and abs(p[1] - g) <= 40 and abs(p[2] - b) <= 40
print(n)' "$@"
}

espera() { sleep "${1:-1}"; }

# Starts the program on tri.igc; with "grafica", docks the graph frame too.
abre_tri() {
    prepara_home nuevo
    ini_sin_preguntas
    ini_ventana_diseno
    printf '[Graficas]\nParamX_Graficas=0\n' >>"$home/gps.ini"
    abre_principal "$ZARVO_TESTDATA/flights/tri.igc" || return 1
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    espera
    [ "${1:-}" = grafica ] || return 0
    comanda_programa 703
    espera 2
}
