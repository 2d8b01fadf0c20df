"""Field 164 (the area the track encloses) against shapely on PROJ's transverse
Mercator.

A 1 km square near 45 N 6 E, a point every 50 m, is written as an own track file
running anticlockwise and clockwise. Its points, as float32 positions, are projected
by cs2cs on a transverse Mercator centred on the first point's longitude; the area
of that polygon (shapely) and field 164 of each direction agree within 0.5 %, and
the two directions give the same value."""

import datetime
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from comprobaciones import check, finish  # noqa: E402
from pistas_prueba import Punto, abre, escribe_trk  # noqa: E402

from shapely.geometry import Polygon  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
BASE = datetime.datetime(2024, 7, 3, 9, 0, 0)
LADO, PASO = 1000.0, 50.0
LAT0, LON0 = 45.0, 6.0
M_LAT = 111132.0
M_LON = 111412.0 * 0.7071067811865476


def cuadrado():
    """Anticlockwise (east, north, west, south), one point a side step apart."""
    n = int(LADO / PASO)
    esquinas = [(0, 0), (LADO, 0), (LADO, LADO), (0, LADO)]
    xy = []
    for k in range(4):
        (x0, y0), (x1, y1) = esquinas[k], esquinas[(k + 1) % 4]
        xy += [(x0 + (x1 - x0) * j / n, y0 + (y1 - y0) * j / n) for j in range(n)]
    return [Punto(LAT0 + y / M_LAT, LON0 + x / M_LON, 1000.0, 10 * i) for i, (x, y) in enumerate(xy)]


def area_tm(puntos):
    entrada = "".join(f"{p.lon!r} {p.lat!r}\n" for p in puntos)
    r = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=longlat", "+datum=WGS84", "+to", "+proj=tmerc",
                        f"+lon_0={puntos[0].lon!r}", "+datum=WGS84"], input=entrada,
                       capture_output=True, text=True, check=True)
    xy = [tuple(float(v) for v in linea.split()[:2]) for linea in r.stdout.splitlines()]
    return Polygon(xy).area


with tempfile.TemporaryDirectory() as carpeta:
    puntos = cuadrado()
    esperada = area_tm(puntos)
    check(abs(esperada - LADO * LADO) < 0.01 * LADO * LADO, f"the square is about 1 km2: {esperada}")
    areas = []
    for nombre, pts in (("izquierda", puntos), ("derecha", [puntos[0]] + puntos[:0:-1])):
        for i, p in enumerate(pts):
            p.t = 10 * i
        trk = os.path.join(carpeta, f"{nombre}.trk")
        escribe_trk(trk, pts, BASE)
        stats = abre(RUNNER, ["stats", trk, "164"])
        area = float(stats.split("\t")[1].split()[0])
        areas.append(area)
        check(abs(area - esperada) <= 0.005 * esperada, f"{nombre}: field 164 {area} against {esperada}")
    check(len(areas) == 2 and abs(areas[0] - areas[1]) <= 1e-6 * areas[0], f"both directions: {areas}")

finish()
