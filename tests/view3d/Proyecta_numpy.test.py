"""zarvo-3d project against a pinhole camera in numpy: the camera that render prints
(eye, target, up, fovy, world projection) at 400 x 300, and 1000 random positions
around it carried into the world by pyproj, each within 0.5 px of the pixel that
project gives; points behind the camera or off the window are "outside" for both.
Run in the flat world with vertical exaggeration 1 and 2."""

import os
import random
import subprocess
import sys

import numpy as np
from pyproj import Transformer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from camara_numpy import lee_camara as camara, pinhole as pinhole_camara  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-3d")
W, H = 400, 300
LON, LAT = 6.5, 45.5


def run(*args, entrada=None):
    r = subprocess.run([RUNNER, *args], input=entrada, capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        raise SystemExit(1)
    return r.stdout


for z in (1.0, 2.0):
    opciones = ["--size", f"{W}x{H}", "--camera", f"{LON},{LAT},2000,30,25", "--set", f"3D/Proporcion_Z={z}"]
    datos = camara(run("render", *opciones, os.devnull + ".png"))
    check(datos.get("fovy") == "60.0000", f"fovy printed: {datos.get('fovy')}")
    mundo = Transformer.from_pipeline(datos["world"]) if "pipeline" in datos["world"] else None
    plano = Transformer.from_crs("EPSG:4326", datos["world"], always_xy=True) if mundo is None else None
    random.seed(7 + int(z))
    pos = [(LON + random.uniform(-0.03, 0.03), LAT + random.uniform(-0.03, 0.03), random.uniform(0, 1500))
           for _ in range(1000)]
    entrada = "".join(f"{lon:.8f} {lat:.8f} {alt:.3f}\n" for lon, lat, alt in pos)
    salida = run("project", *opciones, entrada=entrada).splitlines()
    check(len(salida) == 1000, f"Z={z}: {len(salida)} answers")
    # The runner holds positions as single floats, as the program does.
    lon = np.array([np.float32(p[0]) for p in pos], dtype=np.float64)
    lat = np.array([np.float32(p[1]) for p in pos], dtype=np.float64)
    alt = np.array([p[2] for p in pos])
    if mundo is not None:
        x, y, zz = mundo.transform(lon, lat, alt)
    else:
        x, y = plano.transform(lon, lat)
        zz = alt * z
    px, py, ze = pinhole_camara(datos, np.column_stack([x, y, zz]), W, H)
    peor, dentro, fuera_ambos, discrepan = 0.0, 0, 0, 0
    for i, linea in enumerate(salida):
        visible_np = ze[i] > 0 and 0 <= px[i] <= W and 0 <= py[i] <= H
        if linea == "outside":
            fuera_ambos += not visible_np
            discrepan += visible_np and 1 < px[i] < W - 1 and 1 < py[i] < H - 1
            continue
        sx, sy, _ = (float(v) for v in linea.split())
        dentro += 1
        peor = max(peor, abs(sx - px[i]), abs(sy - py[i]))
    print(f"Z={z}: {dentro} inside, {fuera_ambos} outside in both, worst {peor:.4f} px")
    check(dentro > 300, f"Z={z}: only {dentro} points inside the window")
    check(peor <= 0.5, f"Z={z}: worst difference {peor:.4f} px")
    check(discrepan == 0, f"Z={z}: {discrepan} points inside for numpy are outside for the runner")
finish()
