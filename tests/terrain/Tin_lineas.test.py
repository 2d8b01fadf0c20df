"""Landscapes built from lines through `zarvo-dem tin`: level lines every 50 m of an
analytic cone and of a two-peak surface, traced along rays from the peaks (from the
midpoint of both peaks below their saddle), with ridge lines carrying the surface's
altitudes through the peaks. The landscape answers `zarvo-dem alt` within 10 m of
the surface at 1000 random points inside its cells; in the OBJ output every cell's
triangles sum to the cell's area (relative 1e-6) and lie inside it. Two crossings
closer than 7 m stop the construction with the error and its position."""

import math
import os
import random
import subprocess
import sys
import tempfile

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import unary_union

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from Utm31 import A_GEO, A_UTM  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-dem")
PASO = 25.0

X0, Y0 = 420000.0, 4700000.0


def dem(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], capture_output=True, text=True, input=entrada)
    return r.returncode, r.stdout, r.stderr


def cono(x, y):
    return 1000.0 * (1 - math.hypot(x, y) / 1000.0)


S = 511.0


def dos_picos(x, y):
    return (955 * math.exp(-((x + 700) ** 2 + y**2) / S**2) + 755 * math.exp(-((x - 700) ** 2 + y**2) / S**2))


def radio(f, centro, nivel, a, limite):
    """The distance along the ray from the centre where f falls to the level."""
    bajo, alto = 0.0, limite
    for _ in range(60):
        medio = (bajo + alto) / 2
        if f(centro[0] + medio * math.cos(a), centro[1] + medio * math.sin(a)) > nivel:
            bajo = medio
        else:
            alto = medio
    return bajo


def curva(f, centro, nivel, limite, crestas):
    """A closed level line, first point repeated, its points about PASO apart; it is
    turned so that the points where the construction cuts it lie away from ridges."""
    r0 = radio(f, centro, nivel, 0, limite)
    n = max(12, int(2 * math.pi * r0 / PASO))
    mejor = None
    for k in range(16):
        giro = 2 * math.pi * (k + 0.5) / 16
        pts = []
        for i in range(n):
            a = giro + 2 * math.pi * i / n
            r = radio(f, centro, nivel, a, limite)
            pts.append((centro[0] + r * math.cos(a), centro[1] + r * math.sin(a)))
        pts.append(pts[0])
        h = len(pts) // 2
        cortes = [((pts[0][0] + pts[-2][0]) / 2, (pts[0][1] + pts[-2][1]) / 2),
                  ((pts[h - 1][0] + pts[h][0]) / 2, (pts[h - 1][1] + pts[h][1]) / 2)]
        holgura = min(c.distance(Point(p)) for c in crestas for p in cortes)
        if mejor is None or holgura > mejor[0]:
            mejor = (holgura, pts)
    return mejor[1]


def recta(a, b):
    """A ridge line from a to b with the surface's altitude at points PASO apart."""
    n = int(math.hypot(b[0] - a[0], b[1] - a[1]) / PASO)
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


def escribe(path, f, niveles, crestas):
    """Ridges first with the surface's altitudes, then the level lines at their level."""
    texto = []
    for kind, altura, pts in [(1, None, c) for c in crestas] + [(0, h, n) for h, n in niveles]:
        texto.append("line %d" % kind)
        for x, y in pts:
            lon, lat, _ = A_GEO.TransformPoint(X0 + x, Y0 + y)
            texto.append("%.9f %.9f %.3f" % (lon, lat, f(x, y) if altura is None else altura))
    with open(path, "w") as s:
        s.write("\n".join(texto) + "\n")


def lineas(f, picos, silla, path):
    """Level lines every 50 m: around each peak above the saddle, around the midpoint
    of the peaks below it; ridges through the peaks."""
    # A cross through each peak and diagonals that start beside it: four lines
    # through one point would make crossings too close together.
    if len(picos) == 1:
        (px, py), = picos
        crestas = [recta((px - 980, py), (px + 980, py)), recta((px, py - 980), (px, py + 980))]
        largo = 980
    else:
        (ax, ay), (bx, by) = picos
        crestas = [recta((ax - 1000, ay), (bx + 1000, by))] + [recta((px, py - 950), (px, py + 950))
                                                                for px, py in picos]
        largo = 450
    for px, py in picos:
        for a in (45, 135, 225, 315):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            crestas.append(recta((px + 15 * c, py + 15 * s), (px + largo * c, py + largo * s)))
    formas = [LineString(c) for c in crestas]
    niveles = []
    for nivel in range(50, 1000, 50):
        if nivel < silla:
            centros = [(sum(p[0] for p in picos) / len(picos), sum(p[1] for p in picos) / len(picos))]
            limite = 2500.0
        else:
            centros = [p for p in picos if f(*p) > nivel]
            limite = 690.0 if len(picos) > 1 else 1000.0
        for c in centros:
            niveles.append((nivel, curva(f, c, nivel, limite, formas)))
    escribe(path, f, niveles, crestas)


def lee_obj(path):
    vertices, celdas = [], []
    with open(path) as s:
        for linea in s:
            p = linea.split()
            if not p:
                continue
            if p[0] == "g":
                celdas.append({"poligono": None, "triangulos": []})
            elif p[0] == "v":
                vertices.append(tuple(float(v) for v in p[1:4]))
            elif p[0] == "l":
                celdas[-1]["poligono"] = [vertices[int(i) - 1] for i in p[1:]]
            elif p[0] == "f":
                celdas[-1]["triangulos"].append([vertices[int(i) - 1] for i in p[1:]])
    return celdas


def comprueba(nombre, f, picos, silla, carpeta):
    txt = os.path.join(carpeta, nombre + ".txt")
    lineas(f, picos, silla, txt)
    tdr, obj = os.path.join(carpeta, nombre + ".3dr"), os.path.join(carpeta, nombre + ".obj")
    rc, out, err = dem("tin", txt, tdr, "--obj", obj)
    print(nombre + ":", out.replace("\n", " "), err)
    check(rc == 0, nombre + ": tin runs: " + err)
    if rc != 0:
        return
    cuentas = dict(l.split() for l in out.splitlines())
    celdas = lee_obj(obj)
    check(int(cuentas["cells"]) == len(celdas) > 10, nombre + ": cells in the output")
    check(int(cuentas["triangles"]) == sum(len(c["triangulos"]) for c in celdas), nombre + ": triangles")
    malas = []
    for j, c in enumerate(celdas):
        poligono = Polygon([(x, y) for x, y, _ in c["poligono"]])
        suma = sum(Polygon([(x, y) for x, y, _ in t]).area for t in c["triangulos"])
        fuera = [t for t in c["triangulos"] if not poligono.buffer(1e-6).contains(Polygon([(x, y) for x, y, _ in t]))]
        if abs(suma - poligono.area) > 1e-6 * poligono.area or fuera:
            malas.append((j, poligono.area, suma, len(fuera)))
    check(not malas, nombre + ": every cell's triangles fill it and stay inside: %s" % malas[:5])

    # Random points inside the cells, as positions, against the surface.
    zona = unary_union([Polygon([(x, y) for x, y, _ in c["poligono"]]) for c in celdas])
    minx, miny, maxx, maxy = zona.bounds
    azar = random.Random(66)
    puntos = []
    while len(puntos) < 1000:
        p = (azar.uniform(minx, maxx), azar.uniform(miny, maxy))
        if zona.contains(Point(p).buffer(1.0)):
            puntos.append(p)
    entrada = ""
    geo = []
    for x, y in puntos:
        lon, lat, _ = A_GEO.TransformPoint(x, y)
        geo.append((lon, lat))
        entrada += "%.9f %.9f\n" % (lon, lat)
    rc, out, err = dem("alt", tdr, entrada=entrada)
    check(rc == 0, nombre + ": alt runs: " + err)
    alturas = [float(v) for v in out.split()]
    check(len(alturas) == len(puntos), nombre + ": one altitude a point")
    peor = 0.0
    for (lon, lat), h in zip(geo, alturas):
        x, y, _ = A_UTM.TransformPoint(lon, lat)
        peor = max(peor, abs(h - f(x - X0, y - Y0)))
    print("%s: worst altitude error %.2f m over %d points" % (nombre, peor, len(alturas)))
    check(peor <= 10.0, nombre + ": altitudes within 10 m of the surface (worst %.2f)" % peor)


def cruces_cercanos(carpeta):
    # Two ridges 5 m apart both cross a level line: their crossings are too close.
    txt, tdr = os.path.join(carpeta, "cerca.txt"), os.path.join(carpeta, "cerca.3dr")
    texto = ["line 0"]
    for x, y in [(-200, 0), (200, 0)]:
        texto.append("%.9f %.9f 500" % A_GEO.TransformPoint(X0 + x, Y0 + y)[:2])
    for x in (0, 5):
        texto.append("line 1")
        for y in (-100, 100):
            texto.append("%.9f %.9f -1" % A_GEO.TransformPoint(X0 + x, Y0 + y)[:2])
    with open(txt, "w") as s:
        s.write("\n".join(texto) + "\n")
    rc, out, err = dem("tin", txt, tdr)
    lon, lat, _ = A_GEO.TransformPoint(X0, Y0)
    check(rc == 1 and err.startswith("error: ") and " at " in err, "close crossings stop the construction: " + err)
    if " at " in err:
        donde = [float(v) for v in err.split(" at ")[-1].split()]
        x, y, _ = A_UTM.TransformPoint(donde[0], donde[1])
        check(math.hypot(x - X0, y - Y0) < 2.0, "the error lies at the first crossing: %s" % err)
    check(not os.path.exists(tdr), "no landscape written on an error")


with tempfile.TemporaryDirectory() as carpeta:
    comprueba("cono", cono, [(0.0, 0.0)], 0, carpeta)
    comprueba("dos_picos", dos_picos, [(-700.0, 0.0), (700.0, 0.0)], dos_picos(0, 0), carpeta)
    cruces_cercanos(carpeta)
finish()
