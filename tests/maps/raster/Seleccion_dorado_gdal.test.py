"""The golden picture of the rectangle selection (golden/seleccion_rect.png, what
Test_visor_seleccion_imagen compares zarvo-view select-rect 300,200,500,400 with)
against GDAL and pyproj, over the view zarvo-view render fits to the same files at
the same size (centre and metres per pixel printed): so a golden copy wrong from the
start fails.

- the track drawn thick in black (the selected stretch) lies within 3 px of the
  line gdal_rasterize burns from gpsbabel's GPX of tri.igc, inside the rectangle
  (4 px of margin), and covers that line wherever it runs 6 px or more inside (off
  the waypoints' symbols, drawn over it);
- the track outside the rectangle is drawn thin in the track colour over GDAL's line;
- the two waypoints inside are ringed as selected, the one outside is not."""

import os
import sys
import tempfile

import numpy as np
from PIL import Image
from pyproj import Transformer
from scipy import ndimage

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish, runner  # noqa: E402
from lineas_gdal import gpx_de, rasteriza  # noqa: E402

AQUI = os.path.dirname(os.path.abspath(__file__))
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
GPX = os.path.join(AQUI, "data", "seleccion.gpx")
MERCATOR = "+proj=merc +datum=WGS84"
ANCHO, ALTO = 800, 600
X1, Y1, X2, Y2 = 300, 200, 500, 400
BALIZAS = {"DENTRO1": (5.8673, 45.3016, True), "DENTRO2": (5.8778, 45.2957, True), "FUERA": (5.8990, 45.2867, False)}


def cerca(mascara, radio):
    """Pixels within radio (Chebyshev) of a set pixel."""
    return ndimage.binary_dilation(mascara, structure=np.ones((2 * radio + 1, 2 * radio + 1)))


def caja(margen):
    m = np.zeros((ALTO, ANCHO), dtype=bool)
    m[Y1 + margen:Y2 + 1 - margen, X1 + margen:X2 + 1 - margen] = True
    return m


with tempfile.TemporaryDirectory() as carpeta:
    salida = runner(os.path.join(sys.argv[1], "zarvo-view"), "render", "--size", f"{ANCHO}x{ALTO}", TRI, GPX,
                    os.path.join(carpeta, "vista.png"))
    v = dict(linea.split(" ", 1) for linea in salida.splitlines() if " " in linea)
    lon, lat = (float(x) for x in v["center"].split())
    mpp = float(v["mpp"])
    merc = Transformer.from_crs("EPSG:4326", MERCATOR, always_xy=True)
    xc, yc = merc.transform(lon, lat)
    gd = rasteriza(carpeta, gpx_de(TRI, carpeta), MERCATOR, xc, yc, mpp, ANCHO, ALTO)

imagen = np.array(Image.open(os.path.join(AQUI, "golden", "seleccion_rect.png")).convert("RGB")).astype(int)
# Off the waypoints' symbols and the scale bar.
zona = np.ones_like(gd)
zona[550:, 650:] = False
sitios = {}
for nombre, (blon, blat, _) in BALIZAS.items():
    x, y = merc.transform(blon, blat)
    sitios[nombre] = x, y = (x - xc) / mpp + ANCHO / 2, (yc - y) / mpp + ALTO / 2
    zona[int(y) - 16:int(y) + 17, int(x) - 16:int(x) + 17] = False

# The thick black stretch: black pixels that a 3 x 3 square fits in (not the dashed
# rectangle's one-pixel lines).
grueso = ndimage.binary_opening(np.all(imagen < 40, axis=2), structure=np.ones((3, 3))) & zona
cerca_gdal = (grueso & cerca(gd, 3)).sum() / max(1, grueso.sum())
fuera = (grueso & ~caja(-4)).sum()
cubierto = (gd & caja(6) & zona & cerca(grueso, 2)).sum() / max(1, (gd & caja(6) & zona).sum())
print(f"selected stretch: {grueso.sum()} px, {cerca_gdal:.4f} near GDAL's line, {fuera} outside the rectangle, "
      f"GDAL's line inside covered {cubierto:.4f}")
check(grueso.sum() > 500, "no thick selected stretch drawn")
check(cerca_gdal >= 0.99, f"selected stretch off GDAL's line: {cerca_gdal:.4f}")
check(fuera == 0, f"{fuera} px of the selected stretch outside the rectangle")
check(cubierto >= 0.99, f"GDAL's line inside the rectangle drawn selected on {cubierto:.4f}")

track = (imagen[..., 2] > 150) & (imagen[..., 0] < 120)
fuera_gd = gd & ~caja(-6) & zona
cubierto = (fuera_gd & cerca(track, 2)).sum() / max(1, fuera_gd.sum())
print(f"track outside the rectangle: GDAL's line covered {cubierto:.4f}; {(track & caja(0)).sum()} px inside")
check(cubierto >= 0.97, f"GDAL's line outside the rectangle drawn on {cubierto:.4f}")
check((track & caja(2)).sum() == 0, "the track drawn unselected inside the rectangle")

# A selected waypoint's ring: dark pixels 9 to 16 px from it all round (12 sectors).
oscuro = imagen.sum(axis=2) < 300
for nombre, (x, y) in sitios.items():
    ys, xs = np.nonzero(oscuro[int(y) - 20:int(y) + 21, int(x) - 20:int(x) + 21])
    xs, ys = xs + int(x) - 20 + 0.5 - x, ys + int(y) - 20 + 0.5 - y
    r = np.hypot(xs, ys)
    anillo = (r > 9) & (r < 16)
    sectores = len(set(((np.degrees(np.arctan2(ys[anillo], xs[anillo])) % 360) // 30).astype(int)))
    elegido = BALIZAS[nombre][2]
    check(sectores >= 11 if elegido else sectores <= 6,
          f"{nombre}: ring in {sectores}/12 sectors, {'selected' if elegido else 'not selected'}")
finish()
