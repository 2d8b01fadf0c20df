"""zarvo-3d track-dump against gpsbabel and cs2cs: the altitude line of tri.igc and
27GLQKF3.igc has the points that gpsbabel reads (unicsv, UTC), at the positions that
cs2cs gives in the printed world projection (within 0.01 m, the positions held as
single floats as the program holds them), with equal times, and never below the
ground line."""

import csv
import io
import os
import subprocess
import sys
from datetime import datetime, timezone

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DATOS = os.environ["ZARVO_TESTDATA"]


def run(args, entrada=None):
    r = subprocess.run(args, input=entrada, capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    return r.stdout


for nombre in ("flights/tri.igc", "gpsbabel/27GLQKF3.igc"):
    fichero = os.path.join(DATOS, nombre)
    salida = run([os.path.join(BIN, "zarvo-3d"), "track-dump", fichero]).splitlines()
    mundo = next(l.split(None, 1)[1] for l in salida if l.startswith("world "))
    v = np.array([[float(x) for x in l.split()[1:5]] for l in salida if l.startswith("v ")])
    g = np.array([[float(x) for x in l.split()[1:4]] for l in salida if l.startswith("g ")])
    filas = list(csv.DictReader(io.StringIO(run(["gpsbabel", "-t", "-i", "igc", "-f", fichero, "-o", "unicsv,utc=0",
                                                 "-F", "-"]))))
    # gpsbabel gives an IGC file's fixes twice, as its barometric and its GNSS track.
    mitad = len(filas) // 2
    if len(filas) % 2 == 0 and [(f["Latitude"], f["Longitude"]) for f in filas[:mitad]] == \
            [(f["Latitude"], f["Longitude"]) for f in filas[mitad:]]:
        filas = filas[:mitad]
    check(len(v) == len(filas) == len(g), f"{nombre}: {len(v)} vertices, {len(g)} ground, gpsbabel {len(filas)}")
    if len(v) != len(filas):
        continue
    # unicsv has six decimals; IGC positions lie on a grid of 1/60000 degree.
    lat = np.array([round(float(f["Latitude"]) * 60000) / 60000 for f in filas], dtype=np.float32)
    lon = np.array([round(float(f["Longitude"]) * 60000) / 60000 for f in filas], dtype=np.float32)
    entrada = "".join(f"{a:.12f} {b:.12f} 0\n" for a, b in zip(lon.astype(np.float64), lat.astype(np.float64)))
    plano = run(["cs2cs", "-f", "%.6f", "+proj=longlat", "+datum=WGS84", "+to", *mundo.split()], entrada)
    xy = np.array([[float(x) for x in l.split()[:2]] for l in plano.splitlines()])
    peor = np.max(np.hypot(xy[:, 0] - v[:, 0], xy[:, 1] - v[:, 1]))
    check(peor <= 0.01, f"{nombre}: worst position {peor:.4f} m")
    tiempos = [datetime.strptime(f["Date"] + " " + f["Time"], "%Y/%m/%d %H:%M:%S").replace(tzinfo=timezone.utc)
               .timestamp() for f in filas]
    distintos = int(np.sum(np.array(tiempos) != v[:, 3]))
    check(distintos == 0, f"{nombre}: {distintos} times differ")
    check(np.allclose(g[:, :2], v[:, :2]), f"{nombre}: ground line off the altitude line")
    bajo = int(np.sum(v[:, 2] < g[:, 2]))
    check(bajo == 0, f"{nombre}: {bajo} vertices below the ground line")
    print(f"{nombre}: {len(v)} points, worst {peor:.5f} m")

finish()
