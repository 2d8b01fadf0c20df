#!/usr/bin/python3
"""The program's start with no file, as a person sees it, under Xvfb with a window
manager: from the start of the process until its main window shows (mapped, with
its frame: the splash is frameless), against a Tk window of python3 doing the same;
and the peak resident memory of the whole empty run (the window kept until the
splash has ended, then closed), measured by /usr/bin/time -v. Medians over the runs
after a warm-up.

  /usr/bin/python3 bench/inicio_ventana.py BIN [--runs N]

BIN is the bin folder of a release build (cmake -DCMAKE_BUILD_TYPE=Release)."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "common"))
from escritorio import arranca_xvfb  # noqa: E402

PEER = "import tkinter; t = tkinter.Tk(); t.title('Peer'); t.geometry('958x690'); t.mainloop()"


def ventana_principal(env, nombre):
    """The id of a visible framed top-level window of that name, or None."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{nombre}$"], env=env,
                         capture_output=True, text=True).stdout.split()
    for w in ids:
        hints = subprocess.run(["xprop", "-id", w, "_MOTIF_WM_HINTS"], env=env, capture_output=True,
                               text=True).stdout
        # Frameless windows ask for no decorations (third field 0).
        campos = hints.split("=")[-1].replace(",", " ").split() if "=" in hints else []
        if len(campos) >= 3 and campos[0] in ("0x2", "2", "0x3", "3") and campos[2] in ("0x0", "0"):
            continue
        return w
    return None


def escritorio(herramientas=()):
    """An X server with a window manager for the program's whole-process benches: the
    server, the manager and the environment to run programs on it."""
    for h in ("Xvfb", "openbox", *herramientas):
        if not shutil.which(h):
            sys.exit(f"{h} missing")
    xvfb, pantalla = arranca_xvfb("1280x1024x24")
    env = dict(os.environ, DISPLAY=":" + pantalla, QT_QPA_PLATFORM="xcb")
    env.pop("XDG_RUNTIME_DIR", None)
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return xvfb, wm, env


def una_vez(cmd, env, nombre, espera_s, tiempo_path):
    t0 = time.monotonic()
    p = subprocess.Popen(["/usr/bin/time", "-v", "-o", tiempo_path, *cmd], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    visto = None
    while time.monotonic() - t0 < 30:
        w = ventana_principal(env, nombre)
        if w:
            visto = time.monotonic() - t0
            break
        time.sleep(0.005)
    time.sleep(espera_s)
    w = ventana_principal(env, nombre)
    if w:
        # The window manager's close (a request to the program), not the window's removal.
        subprocess.run(["xdotool", "windowactivate", "--sync", w, "key", "--clearmodifiers", "alt+F4"], env=env,
                       capture_output=True)
    try:
        p.wait(timeout=20)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    pico = 0
    with open(tiempo_path) as f:
        for linea in f:
            if "Maximum resident set size" in linea:
                pico = int(linea.split(":")[1]) / 1024
    return visto, pico


def main():
    a = argparse.ArgumentParser()
    a.add_argument("bin")
    a.add_argument("--runs", type=int, default=5)
    args = a.parse_args()
    xvfb, wm, env = escritorio(("xdotool", "xprop"))
    tmp = tempfile.mkdtemp()
    try:
        medidas = {"ours": [], "peer": []}
        for r in range(args.runs + 1):
            # A new settings folder each run: the empty start of a first use.
            home = os.path.join(tmp, f"home{r}")
            os.makedirs(home)
            with open(os.path.join(home, "gps.ini"), "w") as f:
                f.write("[Windows]\nPreguntar_Idiomas_Inicio=0\nMostrar_Aviso_Cerrar=0\n")
            ours = una_vez([os.path.join(args.bin, "zarvogps")],
                           dict(env, ZARVOGPS_HOME=home, HOME=tmp, TZ="UTC"), "ZarvoGPS", 6.0,
                           os.path.join(tmp, "t_ours"))
            peer = una_vez(["/usr/bin/python3", "-c", PEER], env, "Peer", 0.5, os.path.join(tmp, "t_peer"))
            if r > 0:
                medidas["ours"].append(ours)
                medidas["peer"].append(peer)
        for lado in ("ours", "peer"):
            m = medidas[lado]
            vistos = [v for v, _ in m if v is not None]
            print(f"{lado}: window after {statistics.median(vistos):.3f} s (min {min(vistos):.3f}, max "
                  f"{max(vistos):.3f}), peak {statistics.median(p for _, p in m):.1f} MiB, {len(vistos)} of "
                  f"{len(m)} runs showed it")
    finally:
        wm.terminate()
        xvfb.terminate()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
