"""The state at a time and the point speeds against gpsbabel.

The same 80 points are written as an own track file and as GPX. gpsbabel's
interpolation at every second gives positions that `at` must match within 5e-6
degrees and altitudes within 0.1 m; its leg speeds (on its radius of 6378137 m,
scaled to 6371000 m) combined over the two legs beside each point must match field 3
within 0.01 m/s. Before the first point `at` is not interpolated; 1.5 s after the
last it is past the end, 0.5 s after it is not."""

import datetime
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobaciones import check, finish  # noqa: E402
from pistas_prueba import abre, camino, escribe_gpx, escribe_trk  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
BASE = datetime.datetime(2024, 7, 3, 9, 0, 0)
RADIOS = 6371000.0 / 6378137.0


def gpsbabel(gpx, filtro, salida):
    r = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-x", filtro, "-o", salida, "-F", "-"],
                       capture_output=True, text=True, check=True)
    return r.stdout


def iso(t):
    return (BASE + datetime.timedelta(seconds=t)).isoformat(timespec="milliseconds") + "Z"


with tempfile.TemporaryDirectory() as carpeta:
    puntos = camino(80, 7)
    trk, gpx = os.path.join(carpeta, "p.trk"), os.path.join(carpeta, "p.gpx")
    escribe_trk(trk, puntos, BASE)
    escribe_gpx(gpx, puntos, BASE)

    filas = [linea.split(",") for linea in gpsbabel(gpx, "interpolate,time=1", "unicsv,utc=0").splitlines()[1:]]
    horas = [f"{f[4].replace('/', '-')}T{f[5]}Z" for f in filas]
    estados = abre(RUNNER, ["at", trk], entrada="\n".join(horas) + "\n").splitlines()
    check(len(estados) == len(filas), f"{len(estados)} states for {len(filas)} times")
    peor_grados = peor_altitud = 0.0
    for f, e in zip(filas, estados):
        c = e.split()
        peor_grados = max(peor_grados, abs(float(c[3]) - float(f[1])), abs(float(c[4]) - float(f[2])))
        peor_altitud = max(peor_altitud, abs(float(c[5]) - float(f[3])))
    check(peor_grados <= 5e-6, f"positions off by {peor_grados} degrees")
    check(peor_altitud <= 0.1, f"altitudes off by {peor_altitud} m")

    velocidades = [float(v) * RADIOS for v in
                   re.findall(r"<speed>([-0-9.]+)</speed>", gpsbabel(gpx, "track,speed", "gpx,gpxver=1.0"))]
    check(len(velocidades) == len(puntos), f"{len(velocidades)} gpsbabel speeds for {len(puntos)} points")
    campo3 = [float(linea.split(",")[1]) for linea in abre(RUNNER, ["fields", trk, "3"]).splitlines()[1:]]
    t = [p.t for p in puntos]
    peor = 0.0
    for i in range(len(puntos)):
        if i == 0:
            esperada = velocidades[1]
        elif i == len(puntos) - 1:
            esperada = velocidades[i]
        else:
            esperada = (velocidades[i] * (t[i] - t[i - 1]) + velocidades[i + 1] * (t[i + 1] - t[i])) / (t[i + 1] - t[i - 1])
        peor = max(peor, abs(campo3[i] - esperada))
    check(peor <= 0.01, f"field 3 off by {peor} m/s")

    bordes = abre(RUNNER, ["at", trk], entrada="\n".join([iso(-10), iso(t[-1] + 1.5), iso(t[-1] + 0.5)]) + "\n")
    antes, lejos, cerca = (linea.split() for linea in bordes.splitlines())
    check(antes[1] == "0", f"before the first point: {antes}")
    check(lejos[2] == "1", f"1.5 s after the last point: {lejos}")
    check(cerca[2] == "0" and cerca[1] == "1", f"0.5 s after the last point: {cerca}")
    check(lejos[3:] == cerca[3:], f"past the end the state stays: {lejos} {cerca}")

    vacio = os.path.join(carpeta, "vacio.trk")
    escribe_trk(vacio, [], BASE)
    r = subprocess.run([RUNNER, "at", vacio], input="", capture_output=True, text=True)
    check(r.returncode != 0 and "error: empty track" in r.stderr, f"empty track: {r.stderr}")
finish()
