# Sourced by the tests that drive a real window under Xvfb with X input from
# xdotool: starts a private X server (exit 77, skipped, when Xvfb or xdotool is
# missing) and offers the helpers below. It sets bin (the runners' folder, the
# test's argument), fails and tmp (a folder removed at the end).

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

bin="$1"
fails=0
tmp=$(mktemp -d)

# Starts the X server and checks that a client reaches it: a server that lost its
# display to another one started at the same moment is replaced (three tries). The
# server never resets: a server starting beside it may remove its socket file while
# probing that display, and a server that resets then stops taking clients.
arranca_xvfb() {
    local intento
    for intento in 1 2 3; do
        : >"$tmp/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
        export DISPLAY=":$(cat "$tmp/display")"
        [ -s "$tmp/display" ] && xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill $xvfb_pid 2>/dev/null
        wait $xvfb_pid 2>/dev/null
    done
    echo "Xvfb did not start"
    cat "$tmp/xvfb.log"
    exit 1
}
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
arranca_xvfb
export QT_QPA_PLATFORM=xcb

# Sets home to the test's settings folder, made if missing ("nuevo": emptied first);
# the runners then find no session bus of the desktop (no XDG_RUNTIME_DIR).
prepara_home() {
    unset XDG_RUNTIME_DIR
    home=${ZARVOGPS_HOME:?}
    [ "${1:-}" = nuevo ] && rm -rf "$home"
    mkdir -p "$home"
}

# Settings of a run that asks nothing: no exit question, no language question at
# the first start.
ini_sin_preguntas() {
    printf '[Windows]\nMostrar_Aviso_Cerrar=0\nPreguntar_Idiomas_Inicio=0\n' >"$home/gps.ini"
}

# The main window at its design size in the screen's top-left corner, where the
# coordinates of a test's clicks were taken (a first start otherwise takes most of
# the screen). Goes right after ini_sin_preguntas, into its Windows section.
ini_ventana_diseno() {
    printf 'Main_Window_Left=0\nMain_Window_Top=0\nMain_Window_Width=1000\nMain_Window_Height=700\n' >>"$home/gps.ini"
}

# Settings of the map comparisons: those, a magenta map (found by its colour) and
# the track colours of the headless renderer.
ini_mapa_magenta() {
    ini_sin_preguntas
    printf '[Colores]\nColor_Fondo_Mapa=16711935\nBasic_Colors=0000FF,FF0000,008000,800080\n' >>"$home/gps.ini"
}

# Writes the picture of a window ("root": the screen) to the file; false when it
# cannot be had within 10 s (a grab held by the program can stall import).
captura() {
    timeout 10 import -window "$1" "$2" 2>/dev/null
}

# Starts the program in the background on the X server with the arguments: its
# output goes to $tmp/out and $tmp/err, its pid to programa.
lanza_programa() {
    timeout 90 "$bin/zarvogps" "$@" >"$tmp/out" 2>"$tmp/err" &
    programa=$!
}

# Starts the runner in the background on the X server: its output goes to $tmp/out.
lanza() {
    timeout 60 "$bin/zarvo-ui" "$@" >"$tmp/out" 2>"$tmp/err" &
    runner_pid=$!
}

# Waits for the window whose title matches the pattern and gives it the keyboard focus.
enfoca() {
    local titulo="$1" w
    w=$(timeout 30 xdotool search --sync --onlyvisible --name "$titulo" | head -1)
    [ -n "$w" ] || { echo "no window named $titulo"; cat "$tmp/err"; return 1; }
    xdotool windowfocus --sync "$w"
}

# Prints the program's main window once the splash (654 x 474, briefly 660 wide while
# it loads its picture) shown over it at the start has gone; nothing after 30 s. The
# main window is larger than the splash and must keep its id over two looks, since
# a loaded machine can catch the splash in the middle of its resizing.
ventana_principal() {
    local v g w visto="" splash
    for _ in $(seq 300); do
        w="" splash=""
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            g=$(xdotool getwindowgeometry "$v" 2>/dev/null | awk '/Geometry:/ { print $2 }')
            case "$g" in
                "") ;;
                65[4-9]x474 | 660x474) splash=1 ;;
                *) echo "$g" | awk -Fx '{ exit !($1 > 660 || $2 > 474) }' && w=$v ;;
            esac
        done
        [ -n "$splash" ] && w=""
        [ -n "$w" ] && [ "$w" = "$visto" ] && { echo "$w"; return; }
        visto=$w
        sleep 0.1
    done
}

# Prints the window whose title matches the pattern other than the main window w,
# once shown; nothing after 20 s.
otra_ventana() {
    local v
    for _ in $(seq 200); do
        for v in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [ "$v" != "$w" ] && { echo "$v"; return; }
        done
        sleep 0.1
    done
}

# Starts the program with the arguments and sets w to its main window; without one
# the test fails and the answer is false.
abre_principal() {
    lanza_programa "$@"
    w=$(ventana_principal)
    [ -n "$w" ] && return
    echo "FAIL: no window titled ZarvoGPS"; cat "$tmp/err"; fails=1
    return 1
}

# Waits for the runner and compares what it printed.
espera_salida() {
    local nombre="$1" esperado="$2"
    wait "$runner_pid" || { echo "FAIL $nombre: exit code $?"; cat "$tmp/err"; fails=1; return; }
    local salida
    salida=$(cat "$tmp/out")
    if [ "$salida" != "$esperado" ]; then
        printf 'FAIL %s\nexpected:\n%s\nactual:\n%s\n' "$nombre" "$esperado" "$salida"
        fails=1
    fi
}

# Asks the running program, through its automation socket, for a command ("I|id");
# a refusal fails the test.
comanda_programa() {
    /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
s.settimeout(10)
s.connect(sys.argv[1])
s.send(("I|" + sys.argv[2] + "\n").encode())
s.recv(64)' "$home/run/api2" "$1" || { echo "FAIL: the automation socket refused command $1"; fails=1; }
}

# Leaves the program (Ctrl+Q on the main window w) with Yes in its save-changes
# dialog and waits for it to end; false when no such dialog came.
sale_guardando() {
    local guardar="" v g
    xdotool windowfocus --sync "$w" keydown ctrl key q keyup ctrl
    for _ in $(seq 200); do
        for v in $(xdotool search --onlyvisible --name '^ZarvoGPS' 2>/dev/null); do
            g=$(xdotool getwindowgeometry "$v" 2>/dev/null | awk '/Geometry:/ { print $2 }')
            [ "$g" = 493x301 ] && guardar=$v
        done
        [ -n "$guardar" ] && break
        sleep 0.1
    done
    [ -n "$guardar" ] || return 1
    xdotool windowfocus --sync "$guardar" key alt+y
    for _ in $(seq 100); do kill -0 "$programa" 2>/dev/null || break; sleep 0.1; done
}

# Asks the running program for a command that opens a dialog, once its automation
# socket exists: the request waits while the dialog is open, so it runs in the
# background, its pid in peticion.
pide_comanda_dialogo() {
    for _ in $(seq 50); do [ -S "$home/run/api2" ] && break; sleep 0.1; done
    comanda_programa "$1" &
    peticion=$!
}

# Checks that every picture $tmp/PREFIX*.png is not empty and keeps it in the settings
# folder; at the end of a test the errors are shown when one failed.
guarda_capturas() {
    local f
    for f in "$tmp"/"$1"*.png; do
        [ -s "$f" ] || { echo "FAIL: empty picture $f"; fails=$((fails + 1)); }
        cp "$f" "$home/"
    done
    [ "$fails" = 0 ] || cat "$tmp/err"
}
