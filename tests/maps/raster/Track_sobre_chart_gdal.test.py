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
from lineas_gdal import compara, gpx_de, rasteriza  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cartas_prueba import write_bmp, write_map  # noqa: E402

BIN = sys.argv[1]
VIEW = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
ANCHO, ALTO = 800, 600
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
    e1, n1 = utm(min(lons), min(lats))
    e2, n2 = utm(max(lons), max(lats))
    e0, n0 = min(e1, e2) - 2000, max(n1, n2) + 2000
    w, h = int((abs(e2 - e1) + 4000) / PASO), int((abs(n2 - n1) + 4000) / PASO)
    write_bmp(os.path.join(carpeta, "gris.bmp"), w, h, lambda x, y: GRISES[(x // 50 + y // 50) % 2])
    mapa = os.path.join(carpeta, "gris.map")
    write_map(mapa, "gris.bmp", [(0, 0, e0, n0), (w, 0, e0 + w * PASO, n0), (0, h, e0, n0 - h * PASO)], w, h)
    return mapa


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        gpx = gpx_de(TRI, carpeta)
        mapa = chart(carpeta, gpx)
        png = os.path.join(carpeta, "vista.png")
        p = subprocess.run([VIEW, "render", "--size", f"{ANCHO}x{ALTO}", "--set", "Vistas/Map_Scale_Roler=0", mapa,
                            TRI, png], capture_output=True, text=True)
        check(p.returncode == 0, f"render: {p.stdout}{p.stderr}")
        v = dict(l.split(" ", 1) for l in p.stdout.splitlines() if " " in l)
        e, n = utm(*(float(x) for x in v["center"].split()))
        gd = rasteriza(carpeta, gpx, "EPSG:32631", e, n, float(v["mpp"]), ANCHO, ALTO)
        rgb = np.array(Image.open(png).convert("RGB")).astype(int)
    lejos = [np.abs(rgb - np.array(g)).sum(axis=2) > 60 for g in GRISES]
    # The view is fitted to the chart, which fills its middle: without it all but the
    # track would be white.
    gris = ~lejos[0] | ~lejos[1]
    check(gris.mean() > 0.4, f"the chart is drawn under the track: {gris.mean():.3f} of the view")
    compara(lejos[0] & lejos[1], gd)
    finish()


main()
