"""zarvo-vmap tools dedupe and label beside a brute force with shapely and pyproj on
generated sets near 2° E 45° N.

dedupe: a line moves to layer 9999 when each of its vertices lies within the radius
of some earlier line not moved yet (distances in UTM zone 31). label: from the last
label to the first, a named point names the first unnamed line in set order with a
vertex within the radius (great circle on the 6,371,000 m sphere) and goes. The
generated distances keep far from the radius, so that the float positions the set
keeps cannot tip a case."""

import csv
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

from pyproj import Geod, Transformer  # noqa: E402
from shapely.geometry import LineString, Point  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
rnd = random.Random(7113)
utm = Transformer.from_crs("EPSG:4326", "EPSG:32631", always_xy=True)
ida = Transformer.from_crs("EPSG:32631", "EPSG:4326", always_xy=True)
esfera = Geod(a=6371000, b=6371000)
E0, N0 = utm.transform(2.0, 45.0)


def grados(x, y):
    return ida.transform(E0 + x, N0 + y)


def escribe(ruta, filas):
    with open(ruta, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["ID", "LAYER", "KIND", "NAME", "WKT"])
        for i, (capa, tipo, nombre, pts) in enumerate(filas):
            g = [grados(x, y) for x, y in pts]
            if tipo == 9:
                wkt = f"POINT ({g[0][0]!r} {g[0][1]!r})"
            else:
                wkt = "LINESTRING (" + ", ".join(f"{a!r} {b!r}" for a, b in g) + ")"
            w.writerow([i, capa, tipo, nombre, wkt])


def herramienta(filas, accion):
    with tempfile.TemporaryDirectory() as d:
        entrada, salida = os.path.join(d, "in.csv"), os.path.join(d, "out.csv")
        escribe(entrada, filas)
        p = subprocess.run([VMAP, "tools", entrada, salida] + accion, capture_output=True, text=True)
        check(p.returncode == 0, f"tools {accion}: {p.stderr}")
        palabras = p.stdout.split()
        return dict(zip(palabras[::2], palabras[1::2]))


def paseo(n, x, y, paso):
    pts = [(x, y)]
    for _ in range(n - 1):
        x, y = x + rnd.uniform(-paso, paso), y + rnd.uniform(-paso, paso)
        pts.append((x, y))
    return pts


# --- dedupe, radius 100 m ---
for ronda in range(6):
    filas = []
    for _ in range(25):
        r = rnd.random()
        if filas and r < 0.35:
            # A copy of an earlier line moved by at most 30 m: a duplicate.
            base = rnd.choice(filas)[3]
            dx, dy = rnd.uniform(-20, 20), rnd.uniform(-20, 20)
            filas.append((1, 4, "", [(x + dx, y + dy) for x, y in base]))
        elif filas and r < 0.5:
            # Half on an earlier line, half 400 m or more away.
            base = rnd.choice(filas)[3]
            lejos = [(x + 400 + rnd.uniform(0, 200), y + 500) for x, y in base]
            filas.append((1, 4, "", base[: len(base) // 2 + 1] + lejos))
        else:
            filas.append((1, 4, "", paseo(rnd.randint(2, 8), rnd.uniform(0, 20000), rnd.uniform(0, 20000), 800)))
    lineas = [LineString(f[3]) if len(f[3]) > 1 else Point(f[3][0]) for f in filas]
    movidas = set()
    for i, f in enumerate(filas):
        cubiertos = [False] * len(f[3])
        for j in range(i):
            if j in movidas:
                continue
            for k, p in enumerate(f[3]):
                if not cubiertos[k] and lineas[j].distance(Point(p)) <= 100:
                    cubiertos[k] = True
        if all(cubiertos):
            movidas.add(i)
    r = herramienta(filas, ["dedupe", "100"])
    check(r.get("duplicates") == str(len(movidas)), f"dedupe round {ronda}: {r} expected {len(movidas)}")
    check(r.get("polylines") == str(len(filas)), f"dedupe round {ronda}: {r}")

# --- label, radius 50 m ---
for ronda in range(6):
    filas = []
    for k in range(20):
        filas.append((0, 4, "" if rnd.random() < 0.7 else f"road{k}", paseo(rnd.randint(2, 6), rnd.uniform(0, 8000),
                                                                            rnd.uniform(0, 8000), 600)))
    for k in range(15):
        linea = rnd.choice(filas)[3]
        vx, vy = rnd.choice(linea)
        d = rnd.uniform(0, 20) if rnd.random() < 0.6 else rnd.uniform(300, 600)
        filas.append((0, 9, f"label{k}", [(vx + d, vy)]))
    nombres = [f[2] for f in filas]
    vivas = [True] * len(filas)
    geo = [[grados(x, y) for x, y in f[3]] for f in filas]
    for i in range(len(filas) - 1, -1, -1):
        if filas[i][1] != 9:
            continue
        (plon, plat), = geo[i]
        for j in range(len(filas)):
            if j == i or not vivas[j] or nombres[j]:
                continue
            if any(esfera.inv(plon, plat, lon, lat)[2] < 50 for lon, lat in geo[j]):
                nombres[j] = filas[i][2]
                vivas[i] = False
                break
    quedan = sum(1 for i, f in enumerate(filas) if f[1] == 9 and vivas[i])
    r = herramienta(filas, ["label", "50"])
    check(r.get("labels") == str(quedan), f"label round {ronda}: {r} expected {quedan}")
    check(r.get("polylines") == str(sum(vivas)), f"label round {ronda}: {r} expected {sum(vivas)} polylines")

finish()
