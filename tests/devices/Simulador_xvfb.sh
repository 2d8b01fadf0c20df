# Sourced by the device window tests after Xvfb_comun.sh: serves one slow simulated
# device (seconds per line, track points) and sets pty to its terminal.
lanza_simulador() {
    /usr/bin/python3 "$dir/Sirve_dispositivo.py" --lento "$1" --puntos "$2" "$tmp/ruta" &
    simulador=$!
    trap 'kill $simulador 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
    for _ in $(seq 100); do [ -s "$tmp/ruta" ] && break; sleep 0.1; done
    pty=$(cat "$tmp/ruta")
}
