"""A MultiNet-style delivery laid out as the TeleAtlas factory takes it: the network
of tests/routing/entrega_multinet.py split over two area folders (the second one's
network table gzipped), an area-table folder ("..._ax") with the outlines of orders
0, 1, 7 and 8 (one order-0 polygon marked '$' sharing the country's south side),
coarse road tables 00 and 01, settlements, water areas, the layer definitions, the
edition file and a job file. Run as a script: python3 entrega_fabrica.py DIR."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "routing"))
from entrega_multinet import LAT0, LON0, N, STEP, delivery, feature, jid, pos, write  # noqa: E402

EDITION = "2026_12"
SPLIT = 2000000030

# Layers of the map: road classes, area themes, boundaries and settlements.
LAYERS = [(0, "Autopista", 1), (1, "Principal", 1), (2, "Secundaria", 1), (3, "Local", 1), (4, "Calle", 1),
          (5, "Calle 5", 1), (6, "Calle 6", 1), (7, "Calle 7", 1), (8, "Camino", 1), (21, "Parking", 1),
          (25, "Pista", 1), (26, "Ferry", 1), (4310, "Agua", 0), (7170, "Bosque", 0), (31, "Costa", 0),
          (32, "Frontera", 0), (33, "Limite 1", 0), (34, "Limite 7", 0), (11510, "Ciudad", 0),
          (11520, "Villa", 0), (11540, "Pueblo", 0)]


def layers_text():
    lines = ["<Layers>"]
    for i, (ident, name, routing) in enumerate(LAYERS):
        # id, name, line colour, fill, visible, max scale, opacity, fill style, width px,
        # width m, min scale, icon, line style, routing class, speed.
        lines.append(f"  Layer{i}={ident},{name},0,16777215,1,0.0000,1.0000,0,1,0.0000,0.0000,,0,"
                     f"{routing},13.8889")
    lines.append("</Layers>")
    return "\r\n".join(lines) + "\r\n"


def ring(lon1, lat1, lon2, lat2):
    return [[(lon1, lat1), (lon2, lat1), (lon2, lat2), (lon1, lat2), (lon1, lat1)]]


def split_table(src, dst, where):
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", "-where", where, dst, src], check=True, capture_output=True)


def copy_table(src_stem, dst_stem):
    for ext in (".shp", ".shx", ".dbf", ".prj"):
        if os.path.exists(src_stem + ext):
            shutil.copy(src_stem + ext, dst_stem + ext)


def make(root, pinceladas=2, extra_job=""):
    """Writes the delivery and its job under root; answers (job path, network
    elements, street names, the settlements)."""
    scratch = tempfile.mkdtemp()
    try:
        elements, names = delivery(scratch)
        src = os.path.join(root, "fuentes")
        a1, a2, ax = (os.path.join(src, d) for d in ("es1", "es2", "esp_ax"))
        for d in (a1, a2, ax):
            os.makedirs(d)
        nw = os.path.join(scratch, "r-nw.shp")
        split_table(nw, os.path.join(a1, "es1_nw.shp"), f"ID <= {SPLIT}")
        split_table(nw, os.path.join(a2, "es2_nw.shp"), f"ID > {SPLIT}")
        with open(os.path.join(a2, "es2_nw.dbf"), "rb") as f, gzip.open(os.path.join(a2, "es2_nw.dbf.gz"), "wb") as g:
            g.write(f.read())
        os.remove(os.path.join(a2, "es2_nw.dbf"))
        copy_table(os.path.join(scratch, "jc"), os.path.join(a1, "es1_jc"))
        for t in ("mn", "mp"):
            shutil.copy(os.path.join(scratch, t + ".dbf"), os.path.join(a1, f"es1_{t}.dbf"))
        shutil.copy(os.path.join(scratch, "prueba_GC.dbf"), os.path.join(a1, "es1_GC.dbf"))
        copy_table(os.path.join(scratch, "a1"), os.path.join(ax, "esp_a1"))
        copy_table(os.path.join(scratch, "a8"), os.path.join(ax, "esp_a8"))
    finally:
        shutil.rmtree(scratch)
    lo, la = LON0 - 0.01, LAT0 - 0.01
    hi_lo, hi_la = LON0 + 0.03, LAT0 + 0.03
    # The country and, south of it, a '$' polygon sharing its south side (the coast).
    write(ax, "esp_a0", [feature({"ID": 1, "NAME": "Espanya", "ORDER00": "ESP", "FEATTYP": 1111},
                                 {"type": "Polygon", "coordinates": ring(lo, la, hi_lo, hi_la)}),
                         feature({"ID": 2, "NAME": "Mar", "ORDER00": "$MAR", "FEATTYP": 1111},
                                 {"type": "Polygon", "coordinates": ring(lo, la - 0.01, hi_lo, la)})])
    write(ax, "esp_a7", [feature({"ID": 7, "NAME": "Comarca", "ORDER00": "ESP", "FEATTYP": 1117},
                                 {"type": "Polygon", "coordinates": ring(lo, la, LON0 + 0.01, hi_la)})])
    # Coarse roads: the bottom row and the left column of the grid.
    write(a1, "es1_00", [feature({"ID": 1, "FRC": 0, "NAME": "A-1"},
                                 {"type": "LineString", "coordinates": [pos(i, 0) for i in range(N)]})])
    write(a1, "es1_01", [feature({"ID": 2, "FRC": 1, "NAME": "N-2"},
                                 {"type": "LineString", "coordinates": [pos(0, j) for j in range(N)]})])
    towns = [("Vila Alta", 1), ("Vila Mitjana", 7), ("Masia", 13)]
    write(a1, "es1_sm", [feature({"ID": k, "DISPCLASS": c, "NAME": n},
                                 {"type": "Point", "coordinates": pos(k, 1 + k % 3)})
                         for k, (n, c) in enumerate(towns)])
    write(a1, "es1_WA", [feature({"ID": 1, "FEATTYP": 4310, "NAME": "Estany"},
                                 {"type": "Polygon", "coordinates": ring(LON0 + 0.001, LAT0 + 0.001,
                                                                         LON0 + 0.003, LAT0 + 0.003)})])
    with open(os.path.join(root, "layers.vlay"), "w", newline="") as f:
        f.write(layers_text())
    with open(os.path.join(root, "version.ini"), "w") as f:
        f.write(f"nombre_fecha={EDITION}\n")
    job = os.path.join(root, "espanya.ta_creator")
    with open(job, "w") as f:
        f.write(f"nom_mapa=espanya\npinceladas={pinceladas}\nsrc1=fuentes\n{extra_job}")
    return job, elements, names, towns


if __name__ == "__main__":
    print(make(sys.argv[1])[0])
