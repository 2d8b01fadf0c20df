"""Recalculated distances, speeds and vertical speeds against GeographicLib on the
sphere of radius 6371000 m, and local times in Madrid in winter and in summer.

A 600-point track with a new piece every 50 points is written as an own track file.
GeodSolve measures every leg; field 112 must be the sum of the joined legs (1e-5
relative), field 14 the running sum at every point (0.05 m), field 3 the centred
difference of those distances over time and field 10 that of the altitudes (0.001).
With TZ=Europe/Madrid field 35 minus field 2 is 3600 s in January and 7200 s in
July, whatever the date of the run."""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobaciones import check, finish  # noqa: E402
from pistas_prueba import abre, camino, escribe_trk  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
BASE = datetime.datetime(2024, 7, 3, 9, 0, 0)


def geodsolve(puntos):
    entrada = "".join(f"{a.lat!r} {a.lon!r} {b.lat!r} {b.lon!r}\n" for a, b in zip(puntos, puntos[1:]))
    r = subprocess.run(["GeodSolve", "-i", "-e", "6371000", "0", "-p", "9"], input=entrada,
                       capture_output=True, text=True, check=True)
    return [float(linea.split()[2]) for linea in r.stdout.splitlines()]


def columnas(salida):
    filas = [linea.split(",") for linea in salida.splitlines()[1:]]
    return [[float(x) if x else None for x in fila[1:]] for fila in filas]


def centrada(valores, tiempos, i):
    lo, hi = max(i - 1, 0), min(i + 1, len(valores) - 1)
    return (valores[hi] - valores[lo]) / (tiempos[hi] - tiempos[lo])


with tempfile.TemporaryDirectory() as carpeta:
    puntos = camino(600, 21, cortes=50)
    trk = os.path.join(carpeta, "camino.trk")
    escribe_trk(trk, puntos, BASE)
    stats = abre(RUNNER, ["stats", trk, "112"])
    legs = geodsolve(puntos)
    acumulada = [0.0]
    for p, d in zip(puntos[1:], legs):
        acumulada.append(acumulada[-1] + (0 if p.nuevo else d))
    total = float(stats.split("\t")[1])
    check(abs(total - acumulada[-1]) <= 1e-5 * acumulada[-1], f"field 112 {total} against {acumulada[-1]}")

    filas = columnas(abre(RUNNER, ["fields", trk, "14,3,10"]))
    check(len(filas) == len(puntos), f"{len(filas)} rows for {len(puntos)} points")
    tiempos = [p.t for p in puntos]
    alturas = [p.alt for p in puntos]
    peor = [0.0, 0.0, 0.0]
    for i, (d14, v3, v10) in enumerate(filas):
        peor[0] = max(peor[0], abs(d14 - acumulada[i]))
        peor[1] = max(peor[1], abs(v3 - centrada(acumulada, tiempos, i)))
        if 0 < i < len(puntos) - 1:
            peor[2] = max(peor[2], abs(v10 - centrada(alturas, tiempos, i)))
    check(peor[0] <= 0.05, f"field 14 off by {peor[0]} m")
    check(peor[1] <= 0.001, f"field 3 off by {peor[1]} m/s")
    check(peor[2] <= 0.001, f"field 10 off by {peor[2]} m/s")

    entorno = dict(os.environ, TZ="Europe/Madrid")
    for mes, desfase in ((1, 3600), (7, 7200)):
        nombre = os.path.join(carpeta, f"mes{mes}.trk")
        escribe_trk(nombre, camino(5, mes), datetime.datetime(2023, mes, 20, 11, 0, 0))
        for fila in columnas(abre(RUNNER, ["fields", nombre, "2,35"], env=entorno)):
            check(fila[1] - fila[0] == desfase, f"month {mes}: field 35 - field 2 = {fila[1] - fila[0]}")
finish()
