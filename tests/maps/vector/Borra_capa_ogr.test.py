"""zarvo-vmap tools delete-layer on shapefiles that ogr2ogr makes (their layer from
a LAYERID column named by a ".PRT" description beside the table): ogrinfo -al of the
result holds every feature of the other layers, in order, each with its own name,
value and layer and its own line. The input's files are left as they were, and a
result saved over the input is right too."""

import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
rnd = random.Random(7117)


def huellas(shp):
    base = shp[:-4]
    return {e: hashlib.sha256(open(base + e, "rb").read()).hexdigest() for e in (".shp", ".shx", ".dbf")}


def ogrinfo(fichero):
    texto = subprocess.run(["ogrinfo", "-al", "-q", fichero], capture_output=True, text=True, check=True).stdout
    elementos = []
    for bloque in texto.split("OGRFeature")[1:]:
        campos = dict(re.findall(r"^\s+(\w+) \(\w+\) = (.*)$", bloque, re.M))
        lon = float(re.search(r"LINESTRING \(([-\d.]+)", bloque).group(1))
        elementos.append((campos.get("NAME"), campos.get("VALUE"), campos.get("LAYERID"), lon))
    return elementos


with tempfile.TemporaryDirectory() as d:
    for ronda in range(5):
        filas = []
        for i in range(40):
            lon = 2 + i * 0.01
            filas.append((f"f{ronda}_{i}", str(rnd.randint(0, 99999)), str(rnd.randint(1, 5)), lon))
        csv = os.path.join(d, "src.csv")
        with open(csv, "w") as f:
            f.write("WKT,NAME,VALUE,LAYERID\n")
            for nombre, valor, capa, lon in filas:
                f.write(f'"LINESTRING ({lon} 45.0, {lon + 0.005} 45.01)",{nombre},{valor},{capa}\n')
        shp = os.path.join(d, f"in{ronda}.shp")
        # The last round saves over its input.
        encima = ronda == 4
        salida = shp if encima else os.path.join(d, f"out{ronda}.shp")
        subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", shp, csv, "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                        "KEEP_GEOM_COLUMNS=NO", "-oo", "AUTODETECT_TYPE=YES", "-a_srs", "EPSG:4326"], check=True)
        with open(os.path.join(d, f"in{ronda}.PRT"), "w") as f:
            f.write("layers\n*.layerid=LAYERID\n")
        borrada = rnd.choice(sorted({c for _, _, c, _ in filas}))
        antes = huellas(shp)
        p = subprocess.run([VMAP, "tools", shp, salida, "delete-layer", borrada], capture_output=True, text=True)
        check(p.returncode == 0, f"round {ronda}: {p.stderr}")
        if not encima:
            check(huellas(shp) == antes, f"round {ronda}: the input's files changed")
        quedan = [f for f in filas if f[2] != borrada]
        check(p.stdout.split()[:2] == ["polylines", str(len(quedan))], f"round {ronda}: {p.stdout}")
        leidas = ogrinfo(salida)
        check(len(leidas) == len(quedan), f"round {ronda}: {len(leidas)} features, {len(quedan)} expected")
        for (n, v, c, lon), (n2, v2, c2, lon2) in zip(quedan, leidas):
            check((n, v, c) == (n2, v2, c2) and abs(lon - lon2) < 1e-5,
                  f"round {ronda}: feature {n} {v} {c} {lon} read as {n2} {v2} {c2} {lon2}")

finish()
