"""zarvo-view render of tri.igc over a chart of its area, against gdal_rasterize.

A pale UTM 31 chart (a 10 m grid of two greys) covers the flight with a margin; the
chart and the track are rendered at 800x600 in the chart's projection. gdal_rasterize
burns gpsbabel's GPX of the flight, taken to UTM 31 by ogr2ogr, over the extent that
the printed centre and metres per pixel give. The track's pixels (those far from both
greys) meet the figures of the track alone: at least 97 % of GDAL's line pixels lie
within 2 px of a drawn pixel and at least 90 % of the drawn pixels within 2 px of
GDAL's line, leaving a border of 40 px out."""

import os
import re
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map  # noqa: E402

BIN = sys.argv[1]
VIEW = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
ANCHO, ALTO = 800, 600
BORDE, RADIO = 40, 2
PASO = 10.0
GRISES = ((235, 235, 235), (215, 215, 215))


def utm(lon, lat):
    out = subprocess.run(["gdaltransform", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32631"], input=f"{lon} {lat}\n",
                         capture_output=True, text=True, check=True).stdout.split()
    return float(out[0]), float(out[1])


def chart(carpeta, gpx):
    """A chart covering the flight's UTM box with 2 km around it."""
    with open(gpx) as f:
        texto = f.read()
    lats = [float(v) for v in re.findall(r'lat="([-0-9.]+)"', texto)]
    lons = [float(v) for v in re.findall(r'lon="([-0-9.]+)"', texto)]
    lon1, lat1, lon2, lat2 = min(lons), min(lats), max(lons), max(lats)
    e1, n1 = utm(lon1, lat1)
    e2, n2 = utm(lon2, lat2)
    e0, n0 = min(e1, e2) - 2000, max(n1, n2) + 2000
    w, h = int((abs(e2 - e1) + 4000) / PASO), int((abs(n2 - n1) + 4000) / PASO)
    write_bmp(os.path.join(carpeta, "gris.bmp"), w, h, lambda x, y: GRISES[(x // 50 + y // 50) % 2])
    mapa = os.path.join(carpeta, "gris.map")
    write_map(mapa, "gris.bmp", [(0, 0, e0, n0), (w, 0, e0 + w * PASO, n0), (0, h, e0, n0 - h * PASO)], w, h)
    return mapa


def gdal(carpeta, gpx, e, n, mpp):
    utm_gpkg = os.path.join(carpeta, "tri_utm.gpkg")
    tif = os.path.join(carpeta, "tri.tif")
    subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", "-t_srs", "EPSG:32631", utm_gpkg, gpx, "tracks"], check=True)
    x1, x2 = e - ANCHO / 2 * mpp, e + ANCHO / 2 * mpp
    y1, y2 = n - ALTO / 2 * mpp, n + ALTO / 2 * mpp
    subprocess.run(["gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", str(x1), str(y1), str(x2),
                    str(y2), "-ts", str(ANCHO), str(ALTO), "-l", "tracks", utm_gpkg, tif], check=True)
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
        gpx = os.path.join(carpeta, "tri.gpx")
        subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", TRI, "-o", "gpx", "-F", gpx], check=True)
        mapa = chart(carpeta, gpx)
        png = os.path.join(carpeta, "vista.png")
        p = subprocess.run([VIEW, "render", "--size", f"{ANCHO}x{ALTO}", "--set", "Vistas/Map_Scale_Roler=0", mapa,
                            TRI, png], capture_output=True, text=True)
        check(p.returncode == 0, f"render: {p.stdout}{p.stderr}")
        v = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
        e, n = utm(*(float(x) for x in v["center"].split()))
        gd = gdal(carpeta, gpx, e, n, float(v["mpp"]))
        rgb = np.array(Image.open(png).convert("RGB")).astype(int)
    lejos = [np.abs(rgb - np.array(g)).sum(axis=2) > 60 for g in GRISES]
    dibujo = lejos[0] & lejos[1]
    check(dibujo.shape == gd.shape, f"sizes {dibujo.shape} {gd.shape}")
    # The view is fitted to the chart, which fills its middle: without it all but the
    # track would be white.
    gris = ~lejos[0] | ~lejos[1]
    check(gris.mean() > 0.4, f"the chart is drawn under the track: {gris.mean():.3f} of the view")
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
