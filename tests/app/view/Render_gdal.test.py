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

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
ANCHO, ALTO = 800, 600
BORDE, RADIO = 40, 2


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
    out = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=longlat", "+datum=WGS84", "+to", "+proj=merc",
                          "+datum=WGS84"], input=f"{lon} {lat}\n", capture_output=True, text=True,
                         check=True).stdout
    x, y = out.split()[:2]
    return float(x), float(y)


def gdal(carpeta, xc, yc, mpp):
    gpx = os.path.join(carpeta, "tri.gpx")
    merc = os.path.join(carpeta, "tri_merc.gpkg")
    tif = os.path.join(carpeta, "tri.tif")
    subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", TRI, "-o", "gpx", "-F", gpx], check=True)
    subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", "-t_srs", "+proj=merc +datum=WGS84", merc, gpx, "tracks"],
                   check=True)
    x1, x2 = xc - ANCHO / 2 * mpp, xc + ANCHO / 2 * mpp
    y1, y2 = yc - ALTO / 2 * mpp, yc + ALTO / 2 * mpp
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", str(x1), str(y1), str(x2),
                    str(y2), "-ts", str(ANCHO), str(ALTO), "-l", "tracks", merc, tif], check=True)
    return np.array(Image.open(tif)) > 0


def cerca(mascara):
    """Pixels within RADIO (Chebyshev) of a set pixel."""
    r = np.zeros_like(mascara)
    for dy in range(-RADIO, RADIO + 1):
        for dx in range(-RADIO, RADIO + 1):
            r |= np.roll(np.roll(mascara, dy, axis=0), dx, axis=1)
    return r


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        png = os.path.join(carpeta, "tri.png")
        v = render(png)
        lon, lat = (float(x) for x in v["center"].split())
        xc, yc = mercator(lon, lat)
        gd = gdal(carpeta, xc, yc, float(v["mpp"]))
        rgb = np.array(Image.open(png).convert("RGB")).astype(int)
    dibujo = (np.abs(rgb - 255).sum(axis=2)) > 60
    check(dibujo.shape == gd.shape, f"sizes {dibujo.shape} {gd.shape}")
    interior = np.zeros_like(gd)
    interior[BORDE:ALTO - BORDE, BORDE:ANCHO - BORDE] = True
    g, d = gd & interior, dibujo & interior
    check(g.sum() > 1000 and d.sum() > 1000, f"line pixels: gdal {g.sum()}, drawn {d.sum()}")
    de_gdal = (g & cerca(dibujo)).sum() / max(1, g.sum())
    dibujados = (d & cerca(gd)).sum() / max(1, d.sum())
    print(f"gdal pixels near drawn: {de_gdal:.4f}; drawn pixels near gdal: {dibujados:.4f}")
    check(de_gdal >= 0.97, f"GDAL's line pixels within {RADIO} px of the drawing: {de_gdal:.4f}")
    check(dibujados >= 0.90, f"drawn pixels within {RADIO} px of GDAL's line: {dibujados:.4f}")
    finish()


main()
