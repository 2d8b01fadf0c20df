"""zarvo-vmap render of fast vector map fixtures at 1920 x 1080 in Mercator beside
gdal_rasterize of the fixture's source CSV over the same extent: at least 97 % of
GDAL's line pixels lie within 2 px of a drawn pixel and at least 90 % of the drawn
pixels within 2 px of GDAL's lines. Version 22 is drawn in its own projection,
version 20 (latitude and longitude) through each cell's reprojection matrix."""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from lineas_gdal import compara  # noqa: E402

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

VMAP = os.path.join(sys.argv[1], "zarvo-vmap")
FIXTURE = os.path.join(os.environ["ZARVO_SOURCE_DIR"], "tests", "tools", "zarvo-vmap", "mpvf_fixture.py")
LON, LAT, MPP, ANCHO, ALTO = 2.2, 41.45, 20.0, 1920, 1080
A, E = 6378137.0, 0.0818191908426215


def mercator(lon, lat):
    fi = math.radians(lat)
    es = E * math.sin(fi)
    return A * math.radians(lon), A * (math.log(math.tan(fi / 2 + math.pi / 4)) + E / 2 * math.log((1 - es) / (1 + es)))


def gdal_lines(folder, csv_file):
    """The source lines burnt in world Mercator over the view's extent."""
    gpkg, tif = os.path.join(folder, "lineas.gpkg"), os.path.join(folder, "lineas.tif")
    subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", "-overwrite", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:3395",
                    "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-where", "KIND = '4'",
                    "-nln", "lineas", gpkg, csv_file], check=True)
    xc, yc = mercator(LON, LAT)
    x1, x2 = xc - ANCHO / 2 * MPP, xc + ANCHO / 2 * MPP
    y1, y2 = yc - ALTO / 2 * MPP, yc + ALTO / 2 * MPP
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", str(x1), str(y1), str(x2), str(y2),
                    "-ts", str(ANCHO), str(ALTO), "-l", "lineas", gpkg, tif], check=True)
    return np.array(Image.open(tif)) > 0


with tempfile.TemporaryDirectory() as folder:
    for version in (22, 20):
        base = os.path.join(folder, "F%d" % version)
        subprocess.run(["/usr/bin/python3", FIXTURE, "--version", str(version), "--points", "0", "--lines", "400",
                        base], check=True)
        png = base + ".png"
        r = subprocess.run([VMAP, "render", base + ".mpvf", "--center", f"{LON},{LAT}", "--mpp", str(MPP), "--size",
                            f"{ANCHO}x{ALTO}", "--proj", "Mercator", png], capture_output=True, text=True)
        check(r.returncode == 0, f"render v{version}: {r.stderr}")
        if r.returncode != 0:
            continue
        dibujo = np.array(Image.open(png).convert("L")) < 128
        print(f"version {version}:")
        compara(dibujo, gdal_lines(folder, base + ".csv"))
finish()
