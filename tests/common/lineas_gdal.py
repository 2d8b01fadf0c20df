"""What the track-drawing checks against GDAL share: gpsbabel's GPX of a flight burnt
by gdal_rasterize in a projection over a view's extent, and the comparison of the
line pixels drawn with GDAL's."""

import os
import subprocess

import numpy as np
from PIL import Image

from comprobaciones import check

BORDE, RADIO = 40, 2


def gpx_de(igc, carpeta):
    """gpsbabel's GPX of the IGC file, in the folder."""
    gpx = os.path.join(carpeta, "vuelo.gpx")
    subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", igc, "-o", "gpx", "-F", gpx], check=True)
    return gpx


def rasteriza(carpeta, gpx, srs, xc, yc, mpp, ancho, alto):
    """The flight's line pixels burnt in the projection over the view's extent."""
    proyectado = os.path.join(carpeta, "vuelo.gpkg")
    tif = os.path.join(carpeta, "vuelo.tif")
    subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", "-t_srs", srs, proyectado, gpx, "tracks"], check=True)
    x1, x2 = xc - ancho / 2 * mpp, xc + ancho / 2 * mpp
    y1, y2 = yc - alto / 2 * mpp, yc + alto / 2 * mpp
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", str(x1), str(y1), str(x2),
                    str(y2), "-ts", str(ancho), str(alto), "-l", "tracks", proyectado, tif], check=True)
    return np.array(Image.open(tif)) > 0


def cerca(mascara):
    """Pixels within RADIO (Chebyshev) of a set pixel."""
    r = np.zeros_like(mascara)
    for dy in range(-RADIO, RADIO + 1):
        for dx in range(-RADIO, RADIO + 1):
            r |= np.roll(np.roll(mascara, dy, axis=0), dx, axis=1)
    return r


def compara(dibujo, gd):
    """Leaving a border of BORDE px out: at least 97 % of GDAL's line pixels lie within
    RADIO px of a drawn pixel, and at least 90 % of the drawn pixels within RADIO px of
    GDAL's line."""
    check(dibujo.shape == gd.shape, f"sizes {dibujo.shape} {gd.shape}")
    alto, ancho = gd.shape
    interior = np.zeros_like(gd)
    interior[BORDE:alto - BORDE, BORDE:ancho - BORDE] = True
    g, d = gd & interior, dibujo & interior
    check(g.sum() > 1000 and d.sum() > 1000, f"line pixels: gdal {g.sum()}, drawn {d.sum()}")
    de_gdal = (g & cerca(dibujo)).sum() / max(1, g.sum())
    dibujados = (d & cerca(gd)).sum() / max(1, d.sum())
    print(f"gdal pixels near drawn: {de_gdal:.4f}; drawn pixels near gdal: {dibujados:.4f}")
    check(de_gdal >= 0.97, f"GDAL's line pixels within {RADIO} px of the drawing: {de_gdal:.4f}")
    check(dibujados >= 0.90, f"drawn pixels within {RADIO} px of GDAL's line: {dibujados:.4f}")
