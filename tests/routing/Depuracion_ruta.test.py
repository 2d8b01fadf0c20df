"""What a road search leaves for diagnosis: the search tree drawn into a debug set
(zarvo-route route --debug), each tree line running from the parent's node through
the midpoint to the node, on the layer of its pass; and the waypoint file of a failed
re-route (zarvo-route reroute --debug), named after the time and the error text."""

import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prueba_ruta import check, finish, HERE, run, scratch  # noqa: E402

tmp = scratch()


# A 3 x 3 grid and, far from it, a street no road reaches.
calles = os.path.join(tmp, "calles.csv")
subprocess.run([sys.executable, os.path.join(HERE, "rejilla_calles.py"), calles, "3", "0.004", "names"], check=True)
with open(calles, "a") as f:
    f.write('99,1,4,Island,"LINESTRING (2.0500 41.0500, 2.0540 41.0500)"\r\n')
mapa = os.path.join(tmp, "calles.mpvf")
r = run("build", calles, mapa)
check(r.returncode == 0, "the streets build: " + r.stdout + r.stderr)


def arbol(destino):
    salida = os.path.join(tmp, "arbol.csv")
    r = run("route", mapa, "2.0,41.0", destino, "--debug", salida)
    with open(salida) as f:
        filas = list(csv.DictReader(f))
    return r, filas


def puntos(wkt):
    return [tuple(float(v) for v in p.split()) for p in wkt[wkt.index("(") + 1:-1].split(",")]


r, filas = arbol("2.008,41.008")
check(r.returncode == 0 and f"tree {len(filas)}" in r.stdout and filas, "a found route leaves its tree: " + r.stdout)
check({f["LAYER"] for f in filas} == {"arbol1"}, "the first pass without a corridor draws on arbol1")
bien = True
for f in filas:
    p = puntos(f["WKT"])
    medio = ((p[0][0] + p[2][0]) / 2, (p[0][1] + p[2][1]) / 2)
    bien &= len(p) == 3 and abs(p[1][0] - medio[0]) < 1e-5 and abs(p[1][1] - medio[1]) < 1e-5
    bien &= len(f["NAME"].split("  ")) == 3 and f["NAME"].endswith("m")
check(bien, "each tree line runs parent, midpoint, node and is named slot, cost and length")
# Coordinates are single precision: 1e-5 degrees is about a metre.
check(any(abs(puntos(f["WKT"])[2][0] - 2.008) < 1e-5 and abs(puntos(f["WKT"])[2][1] - 41.008) < 1e-5 for f in filas),
      "the destination node ends a tree line")

r, filas = arbol("2.052,41.05")
check(r.returncode == 1 and "\nerror " in r.stdout, "no road reaches the island: " + r.stdout)
check({"arbol1", "arbol1-G"} <= {f["LAYER"] for f in filas}, "both failed passes draw their trees")

# A re-route towards the island fails and leaves its start and end.
gpx = os.path.join(tmp, "ruta.gpx")
with open(gpx, "w") as f:
    f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
            '<rte><rtept lat="41.0" lon="2.0"><name>A</name></rtept>'
            '<rtept lat="41.05" lon="2.052"><name>B</name></rtept></rte></gpx>\n')
posiciones = os.path.join(tmp, "posiciones.csv")
with open(posiciones, "w") as f:
    f.write("2.004,41.0\n")
carpeta = os.path.join(tmp, "debug")
os.makedirs(carpeta)
r = run("reroute", mapa, gpx, posiciones, "--debug", carpeta)
errores = [l[6:] for l in r.stdout.splitlines() if l.startswith("error ")]
check(r.returncode == 0 and len(errores) == 1, "the re-route fails: " + r.stdout + r.stderr)
ficheros = os.listdir(carpeta)
check(len(ficheros) == 1 and ficheros[0].endswith(".wpt"), f"one waypoint file is left: {ficheros}")
if ficheros and errores:
    nombre = ficheros[0]
    check(errores[0].replace(":", "_").replace("/", "_") in nombre, f"the file is named after the error: {nombre}")
    texto = open(os.path.join(carpeta, nombre), errors="replace").read()
    check("start" in texto and "end" in texto, "the file holds the waypoints start and end")
finish()
