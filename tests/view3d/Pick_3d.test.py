"""zarvo-3d pick over the waypoints of transform-wpt.gpx: a click at the pixel where a
numpy pinhole camera (the camera render prints, positions carried by pyproj, lifted
to 10 m above the flat world) puts a waypoint picks that waypoint, 18 px beside it
still does, 21 px beside it picks nothing."""

import os
import sys
import xml.etree.ElementTree as ET

import numpy as np
from pyproj import Transformer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish, runner  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from camara_numpy import lee_camara, pinhole  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-3d")
W, H = 400, 300
GPX = os.path.join(os.environ["ZARVO_TESTDATA"], "gpsbabel", "transform-wpt.gpx")
OPCIONES = ["--size", f"{W}x{H}", "--camera", "-71.114,42.449,3000,20,50"]


def run(*args):
    return runner(RUNNER, *args)


datos = lee_camara(run("render", *OPCIONES, GPX, os.devnull + ".png"))

ns = {"g": "http://www.topografix.com/GPX/1/1"}
puntos = []
for w in ET.parse(GPX).getroot().findall("g:wpt", ns):
    ele = w.find("g:ele", ns)
    puntos.append((w.find("g:name", ns).text, np.float32(w.get("lon")), np.float32(w.get("lat")),
                   max(float(ele.text) if ele is not None else 0.0, 10.0)))
plano = Transformer.from_crs("EPSG:4326", datos["world"], always_xy=True)
x, y = plano.transform(np.array([p[1] for p in puntos], dtype=np.float64), np.array([p[2] for p in puntos], dtype=np.float64))
px, py, ze = pinhole(datos, np.column_stack([x, y, [p[3] for p in puntos]]), W, H)

# A waypoint in view, with no other within 45 px.
elegido = None
for i in range(len(puntos)):
    if ze[i] <= 0 or not (40 < px[i] < W - 40 and 40 < py[i] < H - 40):
        continue
    otros = [abs(px[i] - px[k]) + abs(py[i] - py[k]) for k in range(len(puntos)) if k != i]
    if min(otros) > 45:
        elegido = i
        break
check(elegido is not None, "no lone waypoint in view")
if elegido is not None:
    nombre = puntos[elegido][0]
    sx, sy = px[elegido], py[elegido]
    print(f"lone waypoint {nombre} at {sx:.1f},{sy:.1f}")
    for dx, esperado in ((0, f"hit waypoint {nombre}"), (18, f"hit waypoint {nombre}"), (21, "hit none"),
                         (-21, "hit none")):
        salida = run("pick", f"{sx + dx:.0f},{sy:.0f}", *OPCIONES, GPX).strip()
        check(salida == esperado, f"{dx:+d} px from {nombre} at {sx:.1f},{sy:.1f}: {salida}")
finish()
