"""zarvo-3d sim: 10 m/s east for 2 s moves 20 m east (pyproj's UTM), the steering's
turn radii at 20 and 40 m/s, a wind drift, and the recorded GPX: points at least 1 s
apart, the count that sim prints, the same points read back by gpsbabel."""

import csv
import io
import os
import subprocess
import sys
import tempfile
from datetime import datetime

from pyproj import Transformer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
tmp = tempfile.mkdtemp()
utm = Transformer.from_crs("EPSG:4326", "EPSG:32631", always_xy=True)


def sim(controles, *opciones):
    entrada = os.path.join(tmp, "controles.txt")
    with open(entrada, "w") as f:
        f.write(controles)
    gpx = os.path.join(tmp, "vuelo.gpx")
    r = subprocess.run([os.path.join(BIN, "zarvo-3d"), "sim", entrada, *opciones, gpx], capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    pos = [l.split() for l in r.stdout.splitlines() if " pos " in l]
    puntos = int(next(l.split()[1] for l in r.stdout.splitlines() if l.startswith("points ")))
    return pos, puntos, gpx


def metros(p):
    return utm.transform(float(p[2]), float(p[3]))


pos, puntos, gpx = sim("0 start 3.0 45.0 1000 90 10\n2 stop\n")
(x0, y0), (x1, y1) = metros(pos[0]), metros(pos[-1])
check(abs(x1 - x0 - 20) < 0.05 and abs(y1 - y0) < 0.05, f"2 s east at 10 m/s: {x1 - x0:.3f} {y1 - y0:.3f}")

for v, radio in ((20, -23.04), (40, -30.7)):
    pos, _, _ = sim(f"0 start 3.0 45.0 1000 90 {v}\n0.5 axis 1 1.0\n1 stop\n")
    check(abs(float(pos[1][7]) - radio) < 0.05 and abs(float(pos[1][8]) - 10) < 1e-6,
          f"steering at {v} m/s: radius {pos[1][7]} bank {pos[1][8]}")

pos, _, _ = sim("0 start 3.0 45.0 1000 0 0\n4 stop\n", "--wind", "0,5")
(x0, y0), (x1, y1) = metros(pos[0]), metros(pos[-1])
check(abs(y1 - y0 - 20) < 0.05 and abs(x1 - x0) < 0.05, f"4 s in 5 m/s wind north: {x1 - x0:.3f} {y1 - y0:.3f}")

pos, puntos, gpx = sim("0 start 3.0 45.0 1000 90 10\n3 axis 1 0.5\n6 key up\n10 stop\n", "--step", "0.05")
r = subprocess.run(["gpsbabel", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv,utc=0", "-F", "-"], capture_output=True,
                   text=True)
filas = list(csv.DictReader(io.StringIO(r.stdout)))
check(r.returncode == 0 and len(filas) == puntos and puntos >= 10, f"gpsbabel reads {len(filas)} of {puntos} points")
tiempos = [datetime.strptime(f["Date"] + " " + f["Time"], "%Y/%m/%d %H:%M:%S").timestamp() for f in filas]
check(all(b - a >= 1 for a, b in zip(tiempos, tiempos[1:])), f"points closer than 1 s: {tiempos}")
check(abs(float(filas[-1]["Altitude"]) - 1010) < 0.5, f"altitude after the up key: {filas[-1]['Altitude']}")
finish()
