"""zarvo-view render against GDAL.

tri.igc rendered at 800x600 in the fitted view lies where gdal_rasterize burns
gpsbabel's GPX of it, taken to +proj=merc +datum=WGS84 by ogr2ogr, over the extent
that the printed centre and metres per pixel give: at least 97 % of GDAL's line
pixels lie within 2 px of a drawn pixel and at least 90 % of the drawn pixels within
2 px of GDAL's line, leaving a border of 40 px out. The scale bar is switched off so
that every drawn pixel is the track's.

The golden copies of the track pictures (vista_track.png, and vista_track_altitud.png
but its legend; 400x300, the view render fits at that size) lie on GDAL's
line by the same measure, so a golden copy wrong from the start fails."""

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


def render(salida, *opciones):
    p = subprocess.run([RUNNER, "render", "--set", "Vistas/Map_Scale_Roler=0", *opciones, TRI, salida],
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


def linea_gdal(carpeta, png, ancho, alto):
    """GDAL's line over the view render fits at that size, and the render's picture."""
    v = render(png, "--size", f"{ancho}x{alto}")
    lon, lat = (float(x) for x in v["center"].split())
    xc, yc = mercator(lon, lat)
    gd = rasteriza(carpeta, gpx_de(TRI, carpeta), MERCATOR, xc, yc, float(v["mpp"]), ancho, alto)
    return gd, np.array(Image.open(png).convert("RGB")).astype(int)


def dibujado(rgb):
    return (np.abs(rgb - 255).sum(axis=2)) > 60


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        gd, rgb = linea_gdal(carpeta, os.path.join(carpeta, "tri.png"), ANCHO, ALTO)
        compara(dibujado(rgb), gd)
        gd, _ = linea_gdal(carpeta, os.path.join(carpeta, "tri_400.png"), 400, 300)
    golden = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
    # The legend: its ramp and values down the left, above the track's start.
    for nombre, leyenda in (("vista_track.png", (0, 0)), ("vista_track_altitud.png", (268, 86))):
        print(nombre + ":")
        d = dibujado(np.array(Image.open(os.path.join(golden, nombre)).convert("RGB")).astype(int))
        g = gd.copy()
        d[:leyenda[0], :leyenda[1]] = g[:leyenda[0], :leyenda[1]] = False
        compara(d, g)
    finish()


main()
