"""zarvo-view render against GDAL.

tri.igc rendered at 800x600 in the fitted view lies where gdal_rasterize burns
gpsbabel's GPX of it, taken to +proj=merc +datum=WGS84 by ogr2ogr, over the extent
that the printed centre and metres per pixel give: at least 97 % of GDAL's line
pixels lie within 2 px of a drawn pixel and at least 90 % of the drawn pixels within
2 px of GDAL's line, leaving a border of 40 px out. The scale bar is switched off so
that every drawn pixel is the track's."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
from lineas_gdal import compara, gpx_de, rasteriza  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
ANCHO, ALTO = 800, 600
MERCATOR = "+proj=merc +datum=WGS84"


def render(salida):
    p = subprocess.run([RUNNER, "render", "--set", "Vistas/Map_Scale_Roler=0", TRI, salida],
                       capture_output=True, text=True)
    check(p.returncode == 0, f"render: {p.stderr}")
    valores = {}
    for linea in p.stdout.splitlines():
        clave, _, valor = linea.partition(" ")
        valores[clave] = valor
    return valores


def mercator(lon, lat):
    out = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=longlat", "+datum=WGS84", "+to"] + MERCATOR.split(),
                         input=f"{lon} {lat}\n", capture_output=True, text=True, check=True).stdout
    x, y = out.split()[:2]
    return float(x), float(y)


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        png = os.path.join(carpeta, "tri.png")
        v = render(png)
        lon, lat = (float(x) for x in v["center"].split())
        xc, yc = mercator(lon, lat)
        gd = rasteriza(carpeta, gpx_de(TRI, carpeta), MERCATOR, xc, yc, float(v["mpp"]), ANCHO, ALTO)
        rgb = np.array(Image.open(png).convert("RGB")).astype(int)
    compara((np.abs(rgb - 255).sum(axis=2)) > 60, gd)
    finish()


main()
