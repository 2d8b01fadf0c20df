#!/usr/bin/python3
"""The program opening a 50 MB GPX track (500,000 points, bench/gpx_vs_gpsbabel.py's
file) from its command line, as a whole process under Xvfb with a window manager:
the CPU seconds (user + system, from /proc) the process has spent once it has shown
the track and gone idle (no CPU for a second), less those of the same start with no
file. Builds given take turns; medians of the runs after a warm-up.

  /usr/bin/python3 bench/programa_abre_gpx.py BIN [BIN...] [--runs N]

Each BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release)."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
from inicio_ventana import escritorio  # noqa: E402
from gpx_vs_gpsbabel import OPEN_POINTS, write_track_gpx  # noqa: E402

TICS = os.sysconf("SC_CLK_TCK")


def cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / TICS


def una_vez(bin, ficheros, env, home):
    """CPU seconds until the process is idle after its start (at most 120 s)."""
    os.makedirs(home, exist_ok=True)
    with open(os.path.join(home, "gps.ini"), "w") as f:
        f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\nMostrar_Aviso_Cerrar=0\n")
    p = subprocess.Popen([os.path.join(bin, "zarvogps"), *ficheros], env=dict(env, ZARVOGPS_HOME=home),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t0 = time.monotonic()
    anterior, quieto = -1.0, 0
    # The splash ends at 5 s: idle is looked for after it.
    time.sleep(6)
    while time.monotonic() - t0 < 120:
        ahora = cpu(p.pid)
        quieto = quieto + 1 if ahora - anterior < 0.02 else 0
        if quieto >= 4:
            break
        anterior = ahora
        time.sleep(0.25)
    usado = cpu(p.pid)
    p.terminate()
    try:
        p.wait(timeout=20)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    return usado


def main():
    a = argparse.ArgumentParser()
    a.add_argument("bins", nargs="+")
    a.add_argument("--runs", type=int, default=3)
    args = a.parse_args()
    xvfb, wm, env = escritorio()
    env["TZ"] = "UTC"
    tmp = tempfile.mkdtemp()
    try:
        gpx = os.path.join(tmp, "track.gpx")
        write_track_gpx(gpx, OPEN_POINTS)
        print(f"{os.path.getsize(gpx) / 1e6:.1f} MB, {OPEN_POINTS} points")
        medidas = {b: ([], []) for b in args.bins}
        for r in range(args.runs + 1):
            for b in args.bins:
                env_b = dict(env, HOME=tmp)
                vacio = una_vez(b, [], env_b, os.path.join(tmp, f"h{r}v"))
                abierto = una_vez(b, [gpx], env_b, os.path.join(tmp, f"h{r}a"))
                if r > 0:
                    medidas[b][0].append(vacio)
                    medidas[b][1].append(abierto)
        for b, (vacio, abierto) in medidas.items():
            v, o = statistics.median(vacio), statistics.median(abierto)
            print(f"{b}: empty start {v:.2f} s CPU, with the GPX {o:.2f} s, the open {o - v:.2f} s "
                  f"(runs {', '.join(f'{x - y:.2f}' for x, y in zip(abierto, vacio))})")
    finally:
        wm.terminate()
        xvfb.terminate()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
